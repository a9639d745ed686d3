{ An argument is checked against its parameter's type as an assignment
  to it would be: a longint for an integer parameter. }
program 'argtype';
var
  l : longint;
procedure p(n : integer);
begin
end;
begin
  p(l);
end.
