{ Boolean logic: the truth tables of and, or, xor and not over boolean
  variables (rows a,b = FF FT TF TT), each also with the second operand a
  comparison (x > 0 with the same truth) on either side, comparisons
  stored into booleans (1 or 0, never -1), b = true for every true b,
  false < true, succ and pred of booleans, not of a comparison, not of an
  integer (bitwise, as and/or/xor on integers), and comparisons used as
  integer values (still -1 and 0).
  exec: expect andt : array of integer = 0,0,0,1
  exec: expect ort : array of integer = 0,1,1,1
  exec: expect xort : array of integer = 0,1,1,0
  exec: expect andc : array of integer = 0,0,0,1
  exec: expect orc : array of integer = 0,1,1,1
  exec: expect xorc : array of integer = 0,1,1,0
  exec: expect cand : array of integer = 0,0,0,1
  exec: expect cxor : array of integer = 0,1,1,0
  exec: expect nott : array of integer = 1,0
  exec: expect stored : array of shortint = 1,0,1,0,1,0,1
  exec: expect eqtrue : array of integer = 1,1,1,0,1,1
  exec: expect order : array of integer = 1,0,1,1,1,0
  exec: expect notint : array of integer = -6,0,-1,-1,0,5
  exec: expect cmpint : array of integer = -1,0,-1
  exec: expect conds : array of integer = 1,2,3,4,5,6 }
program 'boollogic';
var
  a, b, t, r : boolean;
  row, x, y, k : integer;
  andt, ort, xort, andc, orc, xorc, cand, cxor : array[0..3] of integer;
  nott : array[0..1] of integer;
  stored : array[1..7] of boolean;
  eqtrue : array[1..6] of integer;
  order : array[1..6] of integer;
  notint : array[1..6] of integer;
  cmpint : array[1..3] of integer;
  conds : array[1..6] of integer;
begin
  for row := 0 to 3 do
  begin
    a := row >= 2;
    b := odd(row);
    if b then x := 1 else x := -1;
    andt[row] := ord(a and b);
    ort[row] := ord(a or b);
    xort[row] := ord(a xor b);
    r := a and (x > 0);
    andc[row] := ord(r);
    r := a or (x > 0);
    orc[row] := ord(r);
    r := a xor (x > 0);
    xorc[row] := ord(r);
    if (x > 0) and a then cand[row] := 1;
    if (x > 0) xor a then cxor[row] := 1;
  end;
  t := false;
  nott[0] := ord(not t);
  nott[1] := ord(not not t);
  x := 5;
  stored[1] := x > 0;
  stored[2] := x < 0;
  stored[3] := not (x < 0);
  stored[4] := not (x > 0);
  stored[5] := (x > 0) and (x < 10);
  stored[6] := (x > 0) xor (x < 10);
  t := true;
  stored[7] := t xor (x < 0);
  b := x > 0;
  if b = true then eqtrue[1] := 1;
  if true = b then eqtrue[2] := 1;
  if (x > 0) = true then eqtrue[3] := 1;
  if (x < 0) = true then eqtrue[4] := 1;
  if (x > 0) = b then eqtrue[5] := 1;
  a := true;
  if a = b then eqtrue[6] := 1;
  if false < true then order[1] := 1;
  a := false;
  b := true;
  if b < a then order[2] := 1;
  if succ(false) = true then order[3] := 1;
  if pred(b) = false then order[4] := 1;
  order[5] := ord(succ(a));
  order[6] := ord(pred(b));
  x := 5;
  notint[1] := not x;
  k := -1;
  notint[2] := not k;
  notint[3] := not 0;
  notint[4] := not (x - 5);
  notint[5] := (not x) and 1;
  notint[6] := x and not 0;
  cmpint[1] := x > 0;
  cmpint[2] := x < 0;
  y := 3;
  cmpint[3] := (x > 0) and (y > 0);
  a := true;
  b := false;
  if a then conds[1] := 1;
  if not b then conds[2] := 2;
  if a and not b then conds[3] := 3;
  while not a do conds[4] := -1;
  if not (a and b) then conds[4] := 4;
  if b or (x = 5) then conds[5] := 5;
  repeat
    conds[6] := conds[6] + 3;
  until conds[6] > 4;
end.
