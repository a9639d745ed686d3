program settype;
{ The type is read from its last word: a set would declare a char. }
type charset = set of char;
var settle : integer;
begin
  settle := 1;
end.
