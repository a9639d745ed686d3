{ Hexadecimal and binary literals are written into the instructions as the
  source spells them (#$ff, #%1010) where they are used as they stand; a
  folded, negated or size-cut literal is written as its value.  The values
  show the assembler reads both spellings as the numbers they are.
  exec: expect a : integer = 265
  exec: expect b : integer = 10
  exec: expect c : integer = -241
  exec: expect d : integer = 256
  exec: expect e : integer = -255
  exec: expect f : longint = 65790
  exec: expect g : integer = 1
  exec: expect h : integer = 15
  exec: expect i : integer = 2
  exec: expect j : longint = 2147483647
  exec: expect k : integer = -1
  exec: expect m : integer = 3
  exec: expect n : byte = 160
  exec: expect q : char = 'A'
}
program 'expr_immediates_written';
var
  a, b, c, d, e, g, h, i, k, m : integer;
  f, j : longint;
  n : byte;
  q : char;
begin
  a := 10;
  a := a + $ff;
  b := 255;
  b := b and %1010;
  c := 14;
  c := c - $FF;
  d := $ff + 1;
  e := -$ff;
  f := $ffff;
  f := f + $ff;
  g := 0;
  if a = $109 then g := 1;
  h := 0;
  h := h or %1111;
  i := 34;
  i := i div $10;
  j := $7fffffff;
  k := $ffff;
  m := 11;
  m := m mod %100;
  n := %10100000;
  q := $41;
end.
