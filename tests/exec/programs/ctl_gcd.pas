{ The greatest common divisor by repeated mod, in integers and in longints
  (whose mod the run-time library computes); a table of pairs.
  exec: expect g1 : integer = 21
  exec: expect g2 : longint = 9
  exec: expect g3 : integer = 1
  exec: expect g4 : longint = 65536
  exec: expect total : integer = 37 }
program 'gcd';
var
  a, b, t, g1, g3, total, i, j : integer;
  la, lb, lt, g2, g4 : longint;
begin
  a := 1071;
  b := 462;
  while b <> 0 do
  begin
    t := a mod b;
    a := b;
    b := t;
  end;
  g1 := a;
  la := 123456789;
  lb := 987654321;
  repeat
    lt := la mod lb;
    la := lb;
    lb := lt;
  until lb = 0;
  g2 := la;
  a := 17;
  b := 5;
  while b <> 0 do
  begin
    t := a mod b;
    a := b;
    b := t;
  end;
  g3 := a;
  la := 65536 * 3;
  lb := 65536 * 7;
  while lb <> 0 do
  begin
    lt := la mod lb;
    la := lb;
    lb := lt;
  end;
  g4 := la;
  { the sum of gcd(i, j) over 1 <= i, j <= 5 }
  total := 0;
  for i := 1 to 5 do
    for j := 1 to 5 do
    begin
      a := i;
      b := j;
      while b <> 0 do
      begin
        t := a mod b;
        a := b;
        b := t;
      end;
      total := total + a;
    end;
end.
