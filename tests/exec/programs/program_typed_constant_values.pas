{ Typed constants that kv evaluates: ranges checked, bit patterns of a
  signed type's width, constant expressions folded left to right, reals
  folded to their fast floating point words, nil, and an array of char
  filled up to its own size (the datum after it keeps its value).
  exec: expect i1 : integer = -32768
  exec: expect i2 : integer = -1
  exec: expect i3 : integer = 31
  exec: expect i4 : integer = 2
  exec: expect w1 : word = 65535
  exec: expect w2 : word = 32769
  exec: expect b1 : byte = 255
  exec: expect s1 : shortint = -128
  exec: expect s2 : shortint = -1
  exec: expect c1 : char = 'A'
  exec: expect c2 : char = #66
  exec: expect c3 : char = 67
  exec: expect c4 : char = 'Z'
  exec: expect l1 : longint = -2147483648
  exec: expect l2 : longint = 2147418112
  exec: expect l3 : longint = -1
  exec: expect dw1 : dword = 2147483648
  exec: expect dw2 : dword = 4294967295
  exec: expect p1 : pointer = 0
  exec: expect p2 : pointer = $00123456
  exec: expect r1 : real = $aaaaaa3f
  exec: expect r2 : real = $c0000043
  exec: expect r3 : real = $c90fdac2
  exec: expect r4 : real = $c90fda43
  exec: expect r5 : real = $a00000c2
  exec: expect r6 : real = $a00000c4
  exec: expect r7 : real = $80000041
  exec: expect r8 : real = 0.75
  exec: expect ca : array of char = 'a','b','c',#0,#0
  exec: expect after : word = $1234
  exec: expect xi : integer = -1
  exec: expect xr : real = $aaaaaa3f }
program 'values';
const
  limit = 10;
  pi = 3.14159265358979;
  letter = 'Z';
  i1 : integer = -32768;
  i2 : integer = $ffff;
  i3 : integer = limit*3+1;
  i4 : integer = 1-2+3;
  w1 : word = 65535;
  w2 : word = $8000 or 1;
  b1 : byte = %11111111;
  s1 : shortint = -128;
  s2 : shortint = $ff;
  c1 : char = 'A';
  c2 : char = #66;
  c3 : char = 67;
  c4 : char = letter;
  l1 : longint = -2147483648;
  l2 : longint = 65536*32767;
  l3 : longint = $ffffffff;
  dw1 : dword = 2147483647+1;
  dw2 : dword = 4294967295;
  p1 : pointer = nil;
  p2 : pointer = $123456;
  r1 : real = 1/3;
  r2 : real = 2*3;
  r3 : real = -pi;
  r4 : real = 2*pi;
  r5 : real = -(2.5);
  r6 : real = -limit;
  r7 : real = $80000041;
  r8 : real = 3/4;
  ca : array[1..5] of char = 'abc';
  after : word = $1234;
var
  xi : integer;
  xr : real;
begin
  asm
    move.w 0+i2-_comment(a4),0+xi-_comment(a4)
    move.l 0+r1-_comment(a4),0+xr-_comment(a4)
  end;
end.
