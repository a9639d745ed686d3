{ Conditions take their mode from their operands, not from the assignment
  before them: a condition on a real compares reals (tested as a long)
  after an integer assignment, one on integers compares integers after a
  real assignment; an index inside a real condition is an integer
  expression; loops run on real conditions; a case selector after a real
  assignment is an integer one.
  exec: expect realafterint : integer = 1
  exec: expect intafterreal : integer = 0
  exec: expect halfs : integer = 6
  exec: expect s : real = -1
  exec: expect elsetaken : integer = 2
  exec: expect tiny : integer = 1
  exec: expect negzero : integer = 1
  exec: expect indexed : integer = 3
  exec: expect sum : real = 27.5
  exec: expect picked : integer = 20
  exec: expect counted : integer = 11 }
program 'realcond';
var
  r, s, sum, t : real;
  a : array[1..3] of real;
  i, k, realafterint, intafterreal, halfs, elsetaken, tiny, negzero, indexed, picked, counted : integer;
begin
  i := 2;
  r := 1.75;
  if r > 1.5 then realafterint := 1;
  r := 1.0;
  if i > 2 then intafterreal := 1;
  s := 0;
  while s < r * 3 do
  begin
    s := s + 0.5;
    halfs := halfs + 1;
  end;
  repeat
    s := s - 1
  until s <= -0.5;
  if r >= 1.5 then elsetaken := 1 else elsetaken := 2;
  t := 1e-19;
  if t > 0 then tiny := 1;
  t := -t;
  if t < 0 then negzero := 1;
  a[1] := 0.5;
  a[2] := -3;
  a[3] := 4.25;
  indexed := 0;
  for k := 1 to 3 do
    if a[k] > r then indexed := k;
  sum := 0;
  for k := 1 to 10 do
    sum := sum + k * 0.5;
  r := 2.5;
  i := 2;
  case i of
    1 : picked := 10;
    2 : picked := 20;
  else
    picked := 30;
  end;
  counted := 0;
  r := 0;
  while r <= 1 do
  begin
    counted := counted + 1;
    r := r + 0.1;
  end;
end.
