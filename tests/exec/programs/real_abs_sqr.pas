{ abs and sqr of reals: variables, expressions and literals, negative,
  positive and zero; an integer sqr inside a real expression.
  exec: expect r : array of real = 2.5,2.5,0,6.25,6.25,0.25,9,7.5 }
program 'realabs';
var
  x, y : real;
  k : integer;
  r : array[1..8] of real;
begin
  x := -2.5;
  r[1] := abs(x);
  x := 2.5;
  r[2] := abs(x);
  x := 0.0;
  r[3] := abs(x);
  x := -2.5;
  r[4] := sqr(x);
  r[5] := sqr(-x);
  y := 1.0;
  r[6] := sqr(y - 1.5);
  k := -3;
  r[7] := sqr(k);
  r[8] := abs(x * 3.0);
end.
