{ Registers that the expression text names stay held until consumed: the
  results of bracket groups and indices are not overwritten by later
  loads.  eight holds eight bracket results at once, every data register.
  exec: expect prod : integer = 99
  exec: expect twoidx : integer = 70
  exec: expect x : array of integer = 1,4,2,5,3,6
  exec: expect eight : integer = 44
  exec: expect nested : longint = 3600
  exec: expect idxgroups : integer = 31 }
program 'registers';
var
  a, b, c, d, e, f, g, h, i, j : integer;
  prod, twoidx, eight, idxgroups : integer;
  nested : longint;
  t : array[1..10] of integer;
  x : array[1..2, 1..3] of integer;
  y : array[1..3, 1..2] of integer;
begin
  a := 1;
  b := 2;
  c := 3;
  d := 4;
  e := 5;
  f := 6;
  g := 7;
  h := 8;
  i := 2;
  j := 3;
  prod := (a + b) * (c + d) * (e + 1) - (f + g) * (h - 7) * 1 - 14;
  t[2] := 30;
  t[3] := 40;
  twoidx := t[i] + t[j];
  y[1, 1] := 1;
  y[2, 1] := 2;
  y[3, 1] := 3;
  y[1, 2] := 4;
  y[2, 2] := 5;
  y[3, 2] := 6;
  x[1, 1] := y[1, 1];
  x[2, 1] := y[1, 2];
  x[1, 2] := y[2, 1];
  i := 2;
  j := 2;
  x[i, j] := y[j, i];
  x[1, 3] := y[3, 1];
  x[2, 3] := y[3, 2];
  eight := (a + 0) + (b + 0) + (c + 0) + (d + 0) + (e + 0) + (f + 0) + (g + 0) + (h + 0) + 8;
  nested := ((a + 1) * ((b + 2) * ((c + 3) * (d + 11) + 0) + 0)) * 5;
  idxgroups := t[(a + 1)] - (t[i + 1] - t[a + b]) + 1;
end.
