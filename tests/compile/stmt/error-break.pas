{ break outside every loop and case. }
program 'jumps';
begin
  if 1 then
    break;
end.
