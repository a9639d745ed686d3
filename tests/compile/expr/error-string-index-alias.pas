{ A variable of a string type alias keeps the alias's declared size. }
program 'indexalias';
type
  s6 = string[6];
var
  s : s6;
begin
  s[7] := 'a';
end.
