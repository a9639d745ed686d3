{ The real operations: the left operand in a register, the right one
  moved into d6 and the left into d7, the routine of the operator, and the
  result moved back from d7.  A comparison sets the destination from the
  condition codes of ffpcmp (true is -1.0). }
program 'example';
var
  r, x, a, b : real;
begin
  r := x * 2.0;
  r := x - 1.0;
  r := a + b;
  r := a < b;
end.
