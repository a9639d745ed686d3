{ A constant index past the characters the storage holds (9 for a
  string[9]) is an error, also on the left of an assignment. }
program 'indexrange';
var
  s : string[9];
begin
  s[10] := 'a';
end.
