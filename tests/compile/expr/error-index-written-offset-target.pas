{ The same list in an assignment's target. }
program 'e';
var
  a : array[1..10] of integer;
begin
  a[=4] := 7;
end.
