{ Real function results in less common places: a loop condition that
  calls, inc of a real, calls on both sides of an operator, negated calls,
  trunc and round of calls, integer and mixed expressions as real
  arguments, a comparison of calls, and an integer given to a real value
  parameter.
  exec: expect w1 : real = 1.25
  exec: expect w2 : real = 1.75
  exec: expect w3 : real = 0.5
  exec: expect w4 : real = -2
  exec: expect n1 : integer = 5
  exec: expect w5 : real = 3
  exec: expect w6 : real = 6.25
  exec: expect w7 : real = 0
  exec: expect w8 : real = 8 }
program 'rcforms';
var
  d, w1, w2, w3, w4, w5, w6, w7, w8 : real;
  i, n1 : integer;

function half(x : real) : real;
begin
  half := x / 2;
end;

procedure addto(var acc : real; x : real);
begin
  acc := acc + x;
end;

begin
  d := 20;
  while half(d) > 1 do d := half(d);
  w1 := d;
  inc(d, 0.5);
  w2 := d;
  d := 3;
  w3 := half(d) - half(d - 1);
  w4 := -half(-2) * -half(4);
  n1 := trunc(half(7)) + round(half(3));
  i := 5;
  w5 := half(i + 1);
  w6 := half(i * 2.5);
  w7 := half(d) < half(2);
  addto(d, i);
  w8 := d;
end.
