{ Real parameters and function results: real value and var parameters
  given constants, integers (converted), variables, record fields, array
  elements, locals and calls; real function results inside real
  expressions, conditions and arguments of their own; an integer function
  result inside a real expression converted.  (The record's fields lie last
  first: p reads y, then x.)
  exec: expect a : real = 2.5
  exec: expect b : real = 5.5
  exec: expect c : real = 4.75
  exec: expect d : real = 5.25
  exec: expect e : real = 3.5
  exec: expect f : real = 13.5
  exec: expect j : integer = -12
  exec: expect p : array of real = 0,3.5
  exec: expect arr : array of real = 0,2.5,0
  exec: expect g : real = 1
  exec: expect h : real = 1
  exec: expect k : real = 1
  exec: expect m : real = -1.5
  exec: expect q : real = 5 }
program 'rcalls';
type
  pt = record
    x : real;
    y : real;
  end;
var
  a, b, c, d, e, f, g, h, k, m, q : real;
  i, j : integer;
  p : pt;
  arr : array[1..3] of real;

function half(x : real) : real;
begin
  half := x / 2;
end;

function scaled(x : real; n : integer) : real;
var
  t : real;
begin
  t := x * n;
  scaled := t + 0.25;
end;

procedure addto(var acc : real; x : real);
begin
  acc := acc + x;
end;

function count(x : real) : integer;
begin
  count := trunc(x * 10);
end;

function big(x : real) : integer;
begin
  if x > 100 then big := -1 else big := 0;
end;

function sumto(n : integer) : real;
var
  s : real;
  k : integer;
begin
  s := 0;
  for k := 1 to n do addto(s, half(k));
  sumto := s;
end;

begin
  a := half(5);
  b := half(a) * 4 + half(1.0);
  c := scaled(1.5, 3);
  d := 1;
  addto(d, 2.5);
  addto(d, half(d));
  i := 7;
  e := half(i);
  f := count(2.75) * 0.5;
  j := count(-1.25);
  p.x := 3;
  addto(p.x, 0.5);
  arr[2] := 1.25;
  addto(arr[2], arr[2]);
  g := half(half(half(8)));
  if half(a) > 1 then h := 1 else h := 2;
  if big(150) then k := 1;
  m := -half(3);
  q := sumto(4);
end.
