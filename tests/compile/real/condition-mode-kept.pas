{ The mode a condition leaves stays after its statement: the test of a
  for loop whose body ends with a condition on reals is compiled in real
  mode, its comparison made a real truth («ext.l», «and.l») before the
  word test.  The test's outcome is the same either way (the low word of
  the real -1.0 is not zero); the lines are pinned so that a change of the
  state's scopes shows. }
program 'condkeep';
var
  r : real;
  a : array[1..3] of real;
  k, n : integer;
begin
  for k := 1 to 3 do
    if a[k] > r then n := k;
end.
