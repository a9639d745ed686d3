{ Reals in routines: a recursive real function with an integer parameter
  (a negative power through a division), a local real array with computed
  indices, a typed real constant of a routine, a function whose result is
  set in both branches of an if, and a repeat loop on a real condition.
  exec: expect p1 : real = 1024
  exec: expect p2 : real = 0.125
  exec: expect s1 : real = 7.5
  exec: expect c1 : real = 3.75
  exec: expect m1 : real = -4
  exec: expect cnt : integer = 3 }
program 'more';
var
  p1, p2, s1, c1, m1 : real;
  cnt : integer;

function power(x : real; n : integer) : real;
begin
  if n = 0 then power := 1
  else if n < 0 then power := 1 / power(x, -n)
  else power := x * power(x, n - 1);
end;

function localsum(n : integer) : real;
var
  v : array[1..5] of real;
  k : integer;
  t : real;
begin
  for k := 1 to 5 do v[k] := k * 0.5;
  t := 0;
  for k := 1 to n do t := t + v[k];
  localsum := t;
end;

function withconst(x : real) : real;
const
  scale : real = 1.5;
begin
  withconst := x * scale;
end;

function minimum(a, b : real) : real;
begin
  if a < b then minimum := a else minimum := b;
end;

begin
  p1 := power(2, 10);
  p2 := power(2, -3);
  s1 := localsum(5);
  c1 := withconst(2.5);
  m1 := minimum(power(2, 2), -4);
  cnt := 0;
  p2 := 1;
  repeat
    p2 := p2 * 0.5;
    cnt := cnt + 1;
  until p2 <= 0.125;
  p2 := power(2, -3);
end.
