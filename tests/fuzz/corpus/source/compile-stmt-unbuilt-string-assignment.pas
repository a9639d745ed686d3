{ A statement kind that kv cannot compile yet is an error naming it, never
  an empty _main with status 0: here a string assignment. }
program 'unbuilt';
var
  s : string;
begin
  s := 'abc';
end.
