{ Binary literals %0, %1, %01, %10 are integers, never the booleans false
  and true: beside a comparison (whose integer value is -1 or 0) the
  comparison keeps its -1, in and/or/xor they are integer operands, not of
  them is bitwise, an untyped constant of one stays an integer, and a
  boolean of such a value is stored as 1 or 0.  The same comparisons beside
  true and false are made 1 or 0 first, as before.
  a = 9 < z = 252, so (a < z) is -1 as an integer and (a > z) is 0.
  exec: expect lv : array of longint = 0,-1,0,-1,0,-1,-1,-1,-1,0
  exec: expect iv : array of integer = -2,-1,1,1,2,-2,-2,-1,3,2,-2,-1,2,0,1,1,1,0
  exec: expect bv : array of shortint = 1,0,0,1,0,1,1,1
  exec: expect cond : integer = 2
}
program 'bool_binary_literals';
const
  one = %1;
  zero = %0;
var
  gc2 : char;
  qb1 : array[0..3] of byte;
  a, z, cond : integer;
  lv : array[1..10] of longint;
  iv : array[1..18] of integer;
  bv : array[1..8] of boolean;
begin
  gc2 := chr(252);
  qb1[0] := 9;
  a := 9;
  z := 252;
  lv[1] := (qb1[0] < gc2) > %0;
  lv[2] := (a < z) < %1;
  lv[3] := (a < z) = %1;
  lv[4] := (a < z) <> %0;
  lv[5] := (a < z) > %01;
  lv[6] := (a < z) < %10;
  lv[7] := (a < z) > false;
  lv[8] := (a < z) = true;
  lv[9] := %0 > (a < z);
  lv[10] := %0;
  iv[1] := (a < z) xor %1;
  iv[2] := (a < z) or %0;
  iv[3] := (a < z) and %1;
  iv[4] := (a > z) or %1;
  iv[5] := (a < z) and %10;
  iv[6] := (a < z) xor %01;
  iv[7] := not %1;
  iv[8] := not %0;
  iv[9] := ord(%1) + ord(%10);
  iv[10] := %1 + %1;
  iv[11] := (a < z) xor one;
  iv[12] := (a < z) or zero;
  iv[13] := ord(true) + %1;
  iv[14] := ord((a < z) xor true);
  iv[15] := ord((a < z) and true);
  iv[16] := ord(not ((a < z) = %1));
  iv[17] := %1;
  iv[18] := ord(%0 = %1);
  bv[1] := (a < z) xor %1;
  bv[2] := (a < z) = %1;
  bv[3] := (a < z) > %0;
  bv[4] := (a < z) and true;
  bv[5] := (a < z) = false;
  bv[6] := ((a < z) and %1) = %1;
  bv[7] := true;
  bv[8] := (a < z) <> %01;
  cond := 2;
  if (a < z) = %1 then cond := 1;
  if (a < z) = one then cond := 3;
end.
