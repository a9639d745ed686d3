{ A constant for a var parameter. }
program 'varconst';
var
  x : integer;
procedure p(a : integer; var b : integer);
begin
end;
begin
  p(1, 5);
end.
