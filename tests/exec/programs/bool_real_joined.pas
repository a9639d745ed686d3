{ Booleans beside real comparisons: joined by and, or and xor, compared
  with them, under not and ord, in if, while and until and stored into
  booleans.  The rows are b, c = FF FT TF TT, each with s = 2.0, 3.0 and
  4.0 (row = 3 * (2 * b + c) + s index).  Each row sets one bit of
  masks[row] per condition that holds:
    bit 0  b and (s > 3.0)             bit 1  not b or (s < 3.0)
    bit 2  r := b and (s > 3.0)        bit 3  r := (s > 3.0) xor b
    bit 4  ord(b and (s > 3.0))        bit 5  (s > 3.0) = b
    bit 6  f and (s > 3.0), f = b      bit 7  bs[row] or (s > 3.0), bs = c
    bit 8  not (s > 3.0)               bit 9  r := not (s > 3.0)
    bit 10 r := c and (s > 3.0) or f   bit 11 ((s > 3.0) and b) or ((s < 3.0) and c)
    bit 12 (s <= 3.0) xor (b and c)    bit 13 b = (s >= 3.0)
    bit 14 ((s > 3.0) = b) and (s < 3.5), a join of comparisons in real mode
  stored[row] is the byte of (s > 3.0) xor b stored into a boolean (1 or
  0); whiles counts while b and (w < 6.0) from w = s, untils repeats until
  c or (w > 5.0); truths holds ord(s > 3.0) and ord(not (s > 3.0)) for
  s = 4.0 and 2.0, the constant true beside a real comparison, a real
  comparison compared with true and with a boolean function's result (both
  were once compared as reals, -1.0 against the word 1 and against 1.0),
  and a real expression of ord(s > 3.0).  more: not of joins and of a
  join of real comparisons alone, case on a join, a join passed as a
  boolean value parameter, ord of a join in an integer expression, a
  comparison of a boolean and a real beside a boolean, a longer join, and
  comparisons of joins with booleans (and binds tighter than =).
  exec: expect masks : array of integer = 29474, 21282, 138, 31650, 21410, 1162, 5898, 14088, 11509, 3978, 10120, 15605
  exec: expect stored : array of shortint = 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 0
  exec: expect whiles : array of integer = 0, 0, 0, 0, 0, 0, 4, 3, 2, 4, 3, 2
  exec: expect untils : array of integer = 4, 3, 2, 1, 1, 1, 4, 3, 2, 1, 1, 1
  exec: expect truths : array of integer = 1, 0, 0, 1, 1, 0, 1, 1, 0
  exec: expect twice : real = 2
  exec: expect more : array of integer = 1, 0, 1, 0, 1, 2, 1, 1, 1, 0, 1 }
program 'boolreal';
var
  s, w, twice : real;
  b, c, r : boolean;
  row, i, j, k, m, n : integer;
  bs : array[1..12] of boolean;
  stored : array[1..12] of boolean;
  masks, whiles, untils : array[1..12] of integer;
  truths : array[1..9] of integer;
  more : array[1..11] of integer;
  ss : array[1..3] of real;

function f : boolean;
begin
  f := b;
end;

procedure p(x : boolean; k : integer);
begin
  if x then more[k] := 1;
end;

begin
  ss[1] := 2.0;
  ss[2] := 3.0;
  ss[3] := 4.0;
  for i := 0 to 3 do
    for j := 1 to 3 do
    begin
      row := 3 * i + j;
      b := i >= 2;
      c := odd(i);
      bs[row] := c;
      s := ss[j];
      m := 0;
      if b and (s > 3.0) then m := m + 1;
      if not b or (s < 3.0) then m := m + 2;
      r := b and (s > 3.0);
      if r then m := m + 4;
      r := (s > 3.0) xor b;
      if r then m := m + 8;
      stored[row] := r;
      n := ord(b and (s > 3.0));
      m := m + 16 * n;
      if (s > 3.0) = b then m := m + 32;
      if f and (s > 3.0) then m := m + 64;
      if bs[row] or (s > 3.0) then m := m + 128;
      if not (s > 3.0) then m := m + 256;
      r := not (s > 3.0);
      if r then m := m + 512;
      r := c and (s > 3.0) or f;
      if r then m := m + 1024;
      if ((s > 3.0) and b) or ((s < 3.0) and c) then m := m + 2048;
      if (s <= 3.0) xor (b and c) then m := m + 4096;
      if b = (s >= 3.0) then m := m + 8192;
      if ((s > 3.0) = b) and (s < 3.5) then m := m + 16384;
      masks[row] := m;
      w := s;
      k := 0;
      while b and (w < 6.0) do
      begin
        w := w + 1.0;
        k := k + 1;
      end;
      whiles[row] := k;
      w := s;
      k := 0;
      repeat
        w := w + 1.0;
        k := k + 1;
      until c or (w > 5.0);
      untils[row] := k;
    end;
  s := 4.0;
  truths[1] := ord(s > 3.0);
  truths[2] := ord(not (s > 3.0));
  s := 2.0;
  truths[3] := ord(s > 3.0);
  truths[4] := ord(not (s > 3.0));
  if (s < 3.0) and true then truths[5] := 1;
  if (s < 3.0) and false then truths[6] := 1;
  s := 4.0;
  b := true;
  if (s > 3.0) = true then truths[7] := 1;
  if f = (s > 3.0) then truths[8] := 1;
  if (s > 3.0) <> f then truths[9] := 1;
  twice := 2.0 * ord(s > 3.0);
  w := 2.0;
  c := false;
  n := 5;
  if not (c and (s > 3.0)) then more[1] := 1;
  if not not (s < 3.0) then more[2] := 1;
  if not ((s < 3.0) or (w > 3.0)) then more[3] := 1;
  case c or (s < 3.0) of
    true: more[4] := 1;
  end;
  p(b and (s > 3.0), 5);
  more[6] := 2 * ord(b and (s < n));
  b := (s > 3.0) and not c;
  if b then more[7] := 1;
  if b and (n > 2) and (s > 3.0) then more[8] := 1;
  if (s > 3.0) and b = not c then more[9] := 1;
  if (s > 3.0) and c = b then more[10] := 1;
  if ((w > 1.0) = b) and (s > 3.5) then more[11] := 1;
end.
