{ A constant index past the declared size (9 for a string[9]) is an
  error, also on the left of an assignment. }
program 'indexrange';
var
  s : string[9];
begin
  s[10] := 'a';
end.
