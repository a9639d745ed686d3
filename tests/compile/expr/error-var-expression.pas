{ An expression for a var parameter. }
program 'varexpr';
var
  x : integer;
procedure p(var b : integer);
begin
end;
begin
  p(x + 1);
end.
