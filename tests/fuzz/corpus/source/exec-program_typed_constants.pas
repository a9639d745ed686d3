{ Typed constants of every built-in type: their data holds their values,
  and reading them through the global data base gives the same values.
  exec: expect k : integer = -1234
  exec: expect w : word = 65535
  exec: expect b : byte = 200
  exec: expect l : longint = -100000
  exec: expect dw : dword = $fedcba98
  exec: expect p : pointer = $00123456
  exec: expect r : real = 1.5
  exec: expect rn : real = -0.1
  exec: expect c : char = 'A'
  exec: expect sh : shortint = -5
  exec: expect m : string = 'Hi'
  exec: expect q : string = 'say "hi"'
  exec: expect ap : string = 'it''s'
  exec: expect e : string = 'abc'
  exec: expect xk : integer = -1234
  exec: expect xb : byte = 200
  exec: expect xl : longint = -100000
  exec: expect xr : real = 1.5
  exec: expect xc : char = 'A'
  exec: expect xsh : shortint = -5 }
program 'consts';
const
  k : integer = -1234;
  w : word = 65535;
  b : byte = 200;
  l : longint = -100000;
  dw : dword = $fedcba98;
  p : pointer = $00123456;
  r : real = 1.5;
  rn : real = -0.1;
  c : char = 'A';
  sh : shortint = -5;
  m : string = 'Hi';
  q : string = 'say "hi"';
  ap : string = 'it''s';
  e : string[10] = 'abc';
var
  xc : char;
  xk : integer;
  xsh : shortint;
  xb : byte;
  xl : longint;
  xr : real;
begin
  asm
    move.w 0+k-_comment(a4),0+xk-_comment(a4)
    move.w 0+b-_comment(a4),0+xb-_comment(a4)
    move.l 0+l-_comment(a4),0+xl-_comment(a4)
    move.l 0+r-_comment(a4),0+xr-_comment(a4)
    move.b 0+c-_comment(a4),0+xc-_comment(a4)
    move.b 0+sh-_comment(a4),0+xsh-_comment(a4)
  end;
end.
