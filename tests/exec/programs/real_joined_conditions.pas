{ Comparisons of reals joined by and, or and xor, and mixed with
  comparisons of integers in either order, decide in if, while and until
  and when stored into an integer, a longint, a shortint or a real.  Each
  row of the table sets one bit of masks[k] per condition that holds
  (bit 0: 3.0 < x < 4.0, bit 1: x outside 494.6E2..494.7E2, bits 2 and 3:
  x >= 3.0 and n < 10 in both orders, bit 4: x = 0 or n = 0, bit 5: one of
  x and n negative, bit 6: ((x > 3.0) or (x < -1.0)) and (n <> 3), bit 7:
  (n > 2) and ((x <= 4.0) and (x >= 0)), bit 8: (x > 0) xor (x > 3.5));
  the rows hit the bounds exactly, zero and negatives.  A longint just
  past 24 bits compares as an integer beside a real comparison.
  exec: expect masks : array of integer = 114, 146, 398, 463, 194, 64, 110, 2
  exec: expect stored : array of integer = 0, 0, 0, -1, 0, 0, -1, 0
  exec: expect storedlong : array of longint = -1, -1, 0, -1, -1, -1, 0, 0
  exec: expect storedshort : array of shortint = -1, -1, 0, -1, 0, -1, -1, -1
  exec: expect single : integer = -1
  exec: expect realtruth : real = -1
  exec: expect realfalse : real = 0
  exec: expect bigfirst : integer = 1
  exec: expect bigsecond : integer = 1
  exec: expect whilereal : integer = 7
  exec: expect whileint : integer = 12
  exec: expect w : real = -8
  exec: expect untilreal : integer = 10
  exec: expect untilint : integer = 13 }
program 'realjoin';
var
  xs : array[1..8] of real;
  ns : array[1..8] of integer;
  masks, stored : array[1..8] of integer;
  storedlong : array[1..8] of longint;
  storedshort : array[1..8] of shortint;
  x, w, realtruth, realfalse : real;
  big : longint;
  k, n, m, i, j, single, bigfirst, bigsecond, whilereal, whileint, untilreal, untilint : integer;
begin
  xs[1] := -2.5; ns[1] := 0;
  xs[2] := 0; ns[2] := 5;
  xs[3] := 3.0; ns[3] := 3;
  xs[4] := 3.5; ns[4] := 9;
  xs[5] := 4.0; ns[5] := 10;
  xs[6] := 49465.0; ns[6] := 12;
  xs[7] := 49480.0; ns[7] := -4;
  xs[8] := -0.5; ns[8] := -1;
  for k := 1 to 8 do
  begin
    x := xs[k];
    n := ns[k];
    m := 0;
    if (x > 3.0) and (x < 4.0) then m := m + 1;
    if (x > 494.7E2) or (x < 494.6E2) then m := m + 2;
    if (x >= 3.0) and (n < 10) then m := m + 4;
    if (n < 10) and (x >= 3.0) then m := m + 8;
    if (x = 0) or (n = 0) then m := m + 16;
    if (x < 0) xor (n < 0) then m := m + 32;
    if ((x > 3.0) or (x < -1.0)) and (n <> 3) then m := m + 64;
    if (n > 2) and ((x <= 4.0) and (x >= 0)) then m := m + 128;
    if (x > 0) xor (x > 3.5) then m := m + 256;
    masks[k] := m;
    stored[k] := (x > 3.0) and (n < 10);
    storedlong[k] := (n >= 4) or (x < -1.0);
    storedshort[k] := (x <> 3.0) and (x <> 4.0);
  end;
  x := 3.5;
  n := 9;
  single := x > 3.0;
  realtruth := (x > 3.0) and (n < 10);
  realfalse := (x > 3.0) and (n > 10);
  big := 16777217;
  if (big > 16777216) and (x > 0) then bigfirst := 1;
  if (x > 0) and (big <> 16777216) then bigsecond := 1;
  w := 0;
  i := 0;
  while (w < 10.0) and (i < 100) do
  begin
    w := w + 1.5;
    i := i + 1;
  end;
  whilereal := i;
  while (i < 12) and (w < 1000.0) do
  begin
    w := w + 1.5;
    i := i + 1;
  end;
  whileint := i;
  j := 0;
  repeat
    w := w - 2.0;
    j := j + 1;
  until (w < 0.0) or (j >= 20);
  untilreal := j;
  repeat
    w := w - 2.0;
    j := j + 1;
  until (j >= 13) or (w < -100.0);
  untilint := j;
end.
