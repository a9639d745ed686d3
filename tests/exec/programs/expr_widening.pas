{ Assignment across the integer types: a narrower operand widened by its
  type (integer and shortint with their sign, char and byte with zeros),
  never read with a wider move; a wider one, where the type check allows
  it, read at its low-order part; operations at the target's size.  The
  type check allows shortint into longint, dword, integer and byte; an
  index is an integer expression of its own (t[s], a shortint index into
  a longint).
  exec: expect li : longint = -1234
  exec: expect lc : longint = 200
  exec: expect lb : longint = 40000
  exec: expect ls : dword = 4294967211
  exec: expect lsl : longint = -85
  exec: expect is : integer = -85
  exec: expect ic : integer = 200
  exec: expect cb : char = 64
  exec: expect sb : shortint = -1
  exec: expect bc : byte = 200
  exec: expect bs : byte = 65451
  exec: expect ld : longint = -2
  exec: expect dl : dword = 4294967295
  exec: expect lmul : longint = -1234000
  exec: expect lsum : dword = 41151
  exec: expect csum : char = 7
  exec: expect ssum : shortint = -56
  exec: expect pad : integer = 11
  exec: expect lit : char = 'A'
  exec: expect lit2 : integer = 25
  exec: expect lit3 : char = #39
  exec: expect hashlit : char = 'B'
  exec: expect idx : longint = 30 }
program 'widening';
var
  i, pad : integer;
  c : char;
  b : byte;
  s : shortint;
  l, d : longint;
  du : dword;
  li, lc, lb, ld, lmul, idx, lsl : longint;
  ls, dl, lsum : dword;
  is, ic, lit2 : integer;
  cb, csum, lit, lit3, hashlit : char;
  sb, ssum : shortint;
  bc, bs : byte;
  t : array[0..3] of integer;
begin
  { the neighbours of each variable hold other bits, so a wider read shows }
  pad := 11;
  i := -1234;
  c := 200;
  b := 200;
  b := b * 200;
  s := -85;
  l := -2;
  du := $ffffffff;
  li := i;
  lc := c;
  lb := b;
  ls := s;
  lsl := s;
  is := s;
  ic := c;
  { a constant past 255 cannot be assigned to a byte: its word is made at
    run time }
  b := 160;
  b := b + 160;
  cb := b;
  b := 255;
  sb := b;
  bc := c;
  bs := s;
  ld := l;
  dl := du;
  lmul := i * 1000;
  b := 200;
  b := b * 200;
  lsum := b + c + s + 1036;
  csum := c + c + s + 4 + c;
  ssum := s + s + 30 + 15 + 11 + 29 + 29;
  lit := 'A';
  lit2 := 'z' - 'a';
  lit3 := '''';
  hashlit := #66;
  t[2] := 30;
  s := 2;
  idx := t[s];
end.
