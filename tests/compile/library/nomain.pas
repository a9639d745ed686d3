library nomain;
{ A library has no entry point, also when it exports nothing: a main
  block is an error instead of code that loads the _comment of a
  program. }
var
  count : integer;
begin
end.
