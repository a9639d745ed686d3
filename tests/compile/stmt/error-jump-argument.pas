{ The jump statements take no argument. }
program 'jumps';
begin
  while 1 do
    break 2;
end.
