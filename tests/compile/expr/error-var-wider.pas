{ A var parameter writes as many bytes as its type has: an integer
  variable cannot stand for a longint parameter (the table of compatible
  types allows the value, not the reference). }
program 'varwider';
var
  i : integer;
procedure p(var l : longint);
begin
  l := 100000;
end;
begin
  p(i);
end.
