{ String comparisons with each operator, as values (-1 when the
  comparison holds, 0 when not): equal prefixes, empty strings, literals of
  one character, concatenated sides, function results on either side or
  both, and a comparison while the enclosing expression holds d0.
  exec: expect eq : array of integer = -1,0,0,-1,0,-1
  exec: expect ne : array of integer = 0,-1,-1,0
  exec: expect lt : array of integer = -1,0,-1,0,-1,0
  exec: expect le : array of integer = -1,-1,0,-1
  exec: expect gt : array of integer = 0,-1,0,-1
  exec: expect ge : array of integer = -1,-1,0,-1
  exec: expect cat : array of integer = -1,-1,0,-1,-1
  exec: expect fun : array of integer = -1,0,-1,-1,-1
  exec: expect busy : integer = 13 }
program 'strings_compare';
var
  a, b, c, e, f : string;
  eq, lt, gt : array[1..6] of integer;
  ne, le, ge : array[1..4] of integer;
  cat, fun : array[1..5] of integer;
  busy, y : integer;

function id(t : string) : string;
begin
  id := t;
end;

function twice(t : string) : string;
begin
  twice := id(t) + id(t);
end;

begin
  a := 'abc';
  b := 'abd';
  c := 'ab';
  e := '';
  f := 'x';
  eq[1] := a = 'abc';
  eq[2] := a = c;
  eq[3] := e = a;
  eq[4] := e = '';
  eq[5] := f = 'y';
  eq[6] := 'x' = f;
  ne[1] := a <> 'abc';
  ne[2] := a <> b;
  ne[3] := c <> a;
  ne[4] := e <> '';
  lt[1] := a < b;
  lt[2] := b < a;
  lt[3] := c < a;
  lt[4] := a < c;
  lt[5] := e < c;
  lt[6] := c < e;
  le[1] := a <= a;
  le[2] := c <= a;
  le[3] := b <= a;
  le[4] := e <= e;
  gt[1] := a > a;
  gt[2] := a > c;
  gt[3] := c > a;
  gt[4] := b > a;
  ge[1] := a >= a;
  ge[2] := a >= c;
  ge[3] := c >= b;
  ge[4] := a >= e;
  cat[1] := c + 'c' = a;
  cat[2] := a = 'a' + 'b' + 'c';
  cat[3] := c + 'c' = c + 'd';
  cat[4] := a + a = c + 'c' + a;
  cat[5] := 'ab' + #13 > 'ab';
  fun[1] := id(a) = 'abc';
  fun[2] := id(a) = id(b);
  fun[3] := id(c) + 'c' = id(a);
  fun[4] := twice(c) = id(c) + c;
  fun[5] := id(a) < twice(b);
  y := 6;
  busy := (y + 7) + (a = 'b') * 100 + 0 * (a = 'abc');
end.
