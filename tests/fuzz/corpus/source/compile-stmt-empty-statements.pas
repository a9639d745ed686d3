{ The empty statement is a statement: an empty then part, else part, loop
  body, try block and repeat body, written with a ";" or with none. }
program 'empty';
begin
  if 1 then else halt;
  if 0 then ;
  while 0 do ;
  while 0 do;
  try ; else ;
  repeat until 1;
  begin end;
  if 1 then
  else
end.
