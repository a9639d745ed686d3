{ The built-ins and the boolean words in constant declarations: untyped
  constants from ord of a character, sqr, abs, odd, not and and of
  booleans; a typed constant from sqr; an array bound from ord; each
  folded to a value (a boolean constant stays a boolean for not).
  exec: expect got : array of integer = 66,12,1,0,16,6,1,1,39
  exec: expect z : integer = 16 }
program 'ordconst';
const
  n = ord('A') + 1;
  m = sqr(3) + abs(-2) + ord(odd(7));
  t = not false;
  u = true and not t;
  q = ord('''');
  z : integer = sqr(4);
var
  a : array[0..ord('C') - 65] of integer;
  b : boolean;
  got : array[1..9] of integer;
begin
  got[1] := n;
  got[2] := m;
  got[3] := ord(t);
  got[4] := ord(u);
  got[5] := z;
  got[6] := sizeof(a);
  b := u;
  if not b then got[7] := 1;
  if t then got[8] := 1;
  if u then got[8] := 5;
  got[9] := q;
end.
