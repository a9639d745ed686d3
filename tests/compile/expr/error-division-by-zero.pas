{ A constant divisor of 0 is found at compile time. }
program 'error-division-by-zero';
var
  x : integer;
begin
  x := x div (5 - 5);
end.
