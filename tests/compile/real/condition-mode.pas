{ A condition takes its mode from its operands: after an integer
  assignment a condition on a real compares reals and tests the long
  result; after a real assignment a condition on integers compares words. }
program 'condmode';
var
  r : real;
  i, n : integer;
begin
  i := 2;
  if r > 1.5 then n := 1;
  r := 1.0;
  if i > 2 then n := 2;
  while r < i do r := r + 1;
end.
