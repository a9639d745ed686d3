{ An if's then part is one statement: an else after the second statement
  belongs to nothing. }
program 'elses';
begin
  if 1 then
    halt;
    halt;
  else
    halt;
end.
