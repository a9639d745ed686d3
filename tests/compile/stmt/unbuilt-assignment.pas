{ A statement kind that kv cannot compile yet is an error naming it, never
  an empty _main with status 0. }
program 'unbuilt';
var
  x : integer;
begin
  x := 1;
end.
