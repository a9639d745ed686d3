{ A longint operand in an integer expression: the type check refuses it. }
program 'error-wrong-datatypes';
var
  x : integer;
  l : longint;
begin
  x := x + l;
end.
