{ d6 and d7 are the working registers of the real routines and never hold
  an operand: with bracket results held in d0..d2, the three products and
  the quotient of the innermost group take d3..d5, and every move into d6
  and d7 leaves the operands intact.
  exec: expect flat : real = $e00000c0
  exec: expect nested : real = $8c460049
  exec: expect two : real = $8e8000c5 }
program 'realregs';
var
  a, b, c, d, e, f : real;
  flat, nested, two : real;
begin
  a := 1.5;
  b := 2.25;
  c := -0.75;
  d := 4;
  e := 10;
  f := 8;
  flat := a*b + c*d - e/f;
  nested := (a+b) * ((c-d) * ((e+f) * (a*b + c*d - e/f)));
  two := (a+b)*(c-d);
end.
