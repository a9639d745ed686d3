{ The operators of integer expressions, computed on the 68000: one level
  for * / mod shr shl div rol ror >> << applied left to right, then and,
  or, xor, &&, || each a level of its own, then + and - left to right,
  then the comparisons; a sign belongs to the operand after it; constant
  left operands of operators that are not order-free; comparisons give a
  full-size -1 or 0; shift and rotation counts as immediates and through
  a register; division truncating, mod with the sign of the dividend;
  every operation at the target's size, a constant entering with its low
  bits (bigcmp compares with 100000's low word, -31072).
  exec: expect leftsub : integer = 8
  exec: expect divmul : integer = 12
  exec: expect divword : integer = 12
  exec: expect subsub : integer = -3
  exec: expect andplus : integer = 12
  exec: expect xoror : integer = 2
  exec: expect andand : integer = 2
  exec: expect oror : integer = 7
  exec: expect signshr : integer = 16382
  exec: expect negconst : integer = -32768
  exec: expect fivesub : integer = -2
  exec: expect hundreddiv : integer = 14
  exec: expect threeless : integer = -1
  exec: expect oneshl : integer = 128
  exec: expect lessfalse : integer = 0
  exec: expect geword : integer = -1
  exec: expect gelong : longint = -1
  exec: expect gtlong : longint = 0
  exec: expect eqbyte : shortint = -1
  exec: expect bigcmp : integer = 0
  exec: expect constcmp : char = 0
  exec: expect shl3 : integer = 56
  exec: expect shr12 : integer = 15
  exec: expect shlcount : longint = 7340032
  exec: expect rol9 : word = 1536
  exec: expect ror1 : shortint = -128
  exec: expect rolbig : integer = 2
  exec: expect divneg : integer = -3
  exec: expect modneg : integer = -1
  exec: expect modpos : integer = 1
  exec: expect divmin : integer = -32768
  exec: expect bdiv : shortint = -42
  exec: expect bmod : shortint = -2
  exec: expect bmul : char = 44
  exec: expect lmul : longint = 1000000000
  exec: expect ldiv : longint = -333333
  exec: expect lmod : longint = -1
  exec: expect wrap : integer = 3
  exec: expect lowbits : integer = 2943
  exec: expect mixed : longint = 70000
  exec: expect xorreg : integer = 6
  exec: expect hexreg : longint = 199 }
program 'operators';
var
  a, b, c, n, x : integer;
  l, m : longint;
  s, sc : shortint;
  ch : char;
  leftsub, divmul, divword, subsub, andplus, xoror, andand, oror : integer;
  signshr, negconst, fivesub, hundreddiv, threeless, oneshl, lessfalse : integer;
  geword, bigcmp, shl3, shr12, rolbig, divneg, modneg, modpos, divmin : integer;
  wrap, lowbits, xorreg : integer;
  gelong, gtlong, shlcount, lmul, ldiv, lmod, mixed, hexreg : longint;
  eqbyte, ror1, bdiv, bmod : shortint;
  constcmp, bmul : char;
  rol9 : word;
begin
  a := 10;
  b := 5;
  c := 3;
  n := 7;
  x := 200;
  l := 100000;
  m := -3;
  s := -85;
  sc := 7;
  ch := 22;
  leftsub := a - b + c;
  divmul := a div b * 6;
  divword := a / b * 6;
  subsub := a - b - c - 5;
  andplus := a + b and c + 1;
  xoror := 1 xor c or 1;
  andand := 6 && c xor 1;
  oror := b || 2 && c;
  signshr := -b shr 2;
  negconst := -(65536 + 1) div 2;
  fivesub := 5 - n;
  hundreddiv := 100 div n;
  threeless := 3 < n;
  oneshl := 1 shl n;
  lessfalse := n < 3;
  geword := n >= 7;
  gelong := l >= 100000;
  gtlong := l > 100000;
  eqbyte := s = -85;
  bigcmp := x < 100000;
  constcmp := 200 > 100;
  shl3 := n shl 3;
  shr12 := -a shr 12;
  shlcount := n shl (a + 10);
  rol9 := c rol 9;
  ror1 := 1 ror (sc + 2);
  rolbig := 1 rol (b + 12);
  divneg := -a div c;
  modneg := -a mod c;
  modpos := a mod -c;
  divmin := (-32767 - 1) div (c - 4);
  bdiv := s div 2;
  bmod := s mod 3 + 1 - 2;
  bmul := ch * 2;
  lmul := l * 10000;
  ldiv := -1000000 div (m + 6);
  lmod := m mod 2;
  wrap := x * 1000 div 1000 + 1000 * 1000 div 1000 - 1000;
  lowbits := 70000 + a - 1000 * 3 div 3 + 65536 * 0 - 531;
  mixed := a * 7000;
  xorreg := c xor (b + 0);
  hexreg := $d1 - (a - 1) - (b - 3) + 1;
end.
