{ A routine with parameters called without an argument list. }
program 'none';
procedure p(a : integer);
begin
end;
begin
  p;
end.
