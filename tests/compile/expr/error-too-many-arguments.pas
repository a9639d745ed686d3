{ A call with more arguments than the routine has parameters. }
program 'many';
var
  x : integer;
procedure p(a : integer; var b : integer);
begin
end;
begin
  p(1, x, 2);
end.
