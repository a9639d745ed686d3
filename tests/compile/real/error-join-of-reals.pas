{ and, or and xor join truth values (comparisons); of other reals they
  are error 26. }
program 'error-join-of-reals';
var
  r : real;
begin
  r := (r > 1.0) and (r < 2.0);
  r := (r > 1.0) and r;
end.
