{ Conversions both ways.  An integer operand of a real expression is
  loaded by its type as a long and converted at run time, rounded to the
  nearest 24-bit mantissa (an exact half to the even one).  trunc cuts
  toward zero, round takes the nearest integer (a half away from zero);
  beyond the range of a longint the result is the nearest longint; stored
  into a narrower integer it gives its low-order part.
  exec: expect fromByte : real = 200
  exec: expect fromInt : real = -1234
  exec: expect fromShort : real = -100
  exec: expect fromLong : real = $eb79a35b
  exec: expect big1 : real = $80000059
  exec: expect big2 : real = $80000259
  exec: expect big3 : real = $800000e0
  exec: expect fromDword : real = -16
  exec: expect mixed : real = $d08000c9
  exec: expect t1 : integer = 2
  exec: expect r1 : integer = 3
  exec: expect t2 : integer = -2
  exec: expect r2 : integer = -3
  exec: expect r3 : integer = 3
  exec: expect r4 : integer = 0
  exec: expect t5 : longint = 2147483647
  exec: expect r5 : longint = -2147483648
  exec: expect t6 : longint = 16777216
  exec: expect low : integer = -1
  exec: expect rb : byte = 200
  exec: expect ts : shortint = -100
  exec: expect sum : longint = 10
  exec: expect folded : integer = -5
  exec: expect back : real = 1234 }
program 'realconv';
var
  bt, rb : byte;
  i, t1, r1, t2, r2, r3, r4, low, folded : integer;
  sh, ts : shortint;
  l, t5, r5, t6, sum : longint;
  dw : dword;
  x, y : real;
  fromByte, fromInt, fromShort, fromLong, big1, big2, big3, fromDword, mixed, back : real;
begin
  bt := 200;
  i := -1234;
  sh := -100;
  l := 123456789;
  dw := $fffffff0;
  fromByte := bt;
  fromInt := i;
  fromShort := sh;
  fromLong := l;
  l := 16777217;
  big1 := l;
  l := 16777219;
  big2 := l;
  l := -2147483647 - 1;
  big3 := l;
  fromDword := dw;
  mixed := i * 0.5 + bt;
  x := 2.75;
  t1 := trunc(x);
  r1 := round(x);
  x := -2.5;
  t2 := trunc(x);
  r2 := round(x);
  x := 2.5;
  r3 := round(x);
  x := 0.49999997;
  r4 := round(x);
  x := 1e10;
  t5 := trunc(x);
  r5 := round(-x);
  x := 16777216.9;
  t6 := trunc(x);
  x := 1e10;
  low := trunc(x);
  y := 199.5;
  rb := round(y);
  ts := trunc(-100.9);
  x := 2.75;
  y := 1.5;
  sum := trunc(x) * 3 + round(y + x);
  folded := round(-2.5) + trunc(-2.5);
  back := trunc(-i * 1.0);
end.
