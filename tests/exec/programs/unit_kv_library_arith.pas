{ A program that calls a calculator library compiled by kv through its
  generated library definition: the library's integer mod, long *, div and
  mod, string concatenation and comparison and its reals compute what the
  same routines compute inside a program, its results of every size reach
  the program, also inside the program's own string expressions and as the
  argument of another of its functions, and the program's own arithmetic
  is right after the calls, also after an exception inside the library
  that a try of the program caught.
  exec: module calc.pas
  exec: expect g1 : integer = 6
  exec: expect g2 : integer = 21
  exec: expect p1 : longint = 1024
  exec: expect p2 : longint = 14348907
  exec: expect q : longint = -142857
  exec: expect r : longint = -1
  exec: expect s1 : string = '[ab]'
  exec: expect s2 : string = '[x][x]'
  exec: expect s3 : string = '<[y]>[z][z]'
  exec: expect s4 : string = '[[w][w]]'
  exec: expect c1 : integer = 1
  exec: expect c2 : integer = -1
  exec: expect c3 : integer = 1
  exec: expect c4 : integer = 0
  exec: expect eq : integer = 1
  exec: expect h : real = 3.5
  exec: expect ch : char = 'o'
  exec: expect lo : byte = 8
  exec: expect mx : longint = 16004
  exec: expect sq : longint = 321
  exec: expect caught : integer = 1
  exec: expect m1 : integer = 2
  exec: expect m2 : integer = 5
  exec: expect lm : longint = 600000
  exec: expect t9 : longint = 45
  exec: expect t3 : longint = -21 }
program 'ucalc';
uses calc;
var
  g1, g2, c1, c2, c3, c4, eq, caught, m1, m2, a, b : integer;
  p1, p2, q, r, mx, sq, l, lm, la, t9, t3 : longint;
  s1, s2, s3, s4 : string;
  h : real;
  ch : char;
  lo : byte;
begin
  g1 := calc::gcd(48, 18);
  g2 := calc::gcd(1071, 462);
  p1 := calc::power(2, 10);
  p2 := calc::power(3, 15);
  q := calc::ldiv(-1000000, 7);
  r := calc::lmod(-1000000, 7);
  s1 := calc::bracket('ab');
  s2 := calc::twice('x');
  s3 := '<' + calc::bracket('y') + '>' + calc::twice('z');
  s4 := calc::bracket(calc::twice('w'));
  c1 := calc::isbracketed('q');
  c2 := calc::order('abc', 'abd');
  c3 := calc::order('b', 'a');
  c4 := calc::order('same', 'same');
  eq := 0;
  if calc::bracket('a') = '[a]' then
    eq := 1;
  h := calc::mean(3.0, 4.0);
  ch := calc::parity(7);
  lo := calc::low(200);
  mx := calc::mixed(20);
  calc::square(1111, sq);
  a := 17;
  b := 5;
  m1 := a mod b;
  caught := 0;
  try
    l := calc::lratio(5, 0);
  else
    caught := 1;
  a := 23;
  b := 6;
  m2 := a mod b;
  la := 2000;
  lm := la * 300;
  t9 := calc::nine(5);
  t3 := calc::triple(-7);
end.
