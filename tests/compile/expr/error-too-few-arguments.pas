{ A call with fewer arguments than the routine has parameters. }
program 'few';
var
  x : integer;
procedure p(a : integer; var b : integer);
begin
end;
begin
  p(1);
end.
