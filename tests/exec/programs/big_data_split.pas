{ Over 32 KB of data in arrays of 20000 bytes each: the data base reaches
  32 KB on either side, so the array declared second lies before the
  program's title (negative displacements), the later ones after it.  Both
  ends of each array, strings on both sides, a record array.
  exec: expect lo1 : integer = 101
  exec: expect lo2 : integer = 10100
  exec: expect mid1 : integer = -1
  exec: expect mid2 : integer = -10000
  exec: expect total : longint = -40000
  exec: expect q1 : longint = 70000
  exec: expect q2 : longint = 210000000
  exec: expect joined : string = 'beforeafter'
  exec: expect n : integer = 3000 }
program 'split';
var
  lo : array[1..10000] of integer;
  mid : array[0..9999] of integer;
  before : string;
  q : array[1..3000] of longint;
  after : string;
  joined : string;
  i, n, lo1, lo2, mid1, mid2 : integer;
  total, q1, q2 : longint;
begin
  for i := 1 to 10000 do
    lo[i] := i + 100;
  for i := 0 to 9999 do
    mid[i] := -i - 1;
  for i := 1 to 3000 do
    q[i] := i * 70000;
  before := 'before';
  after := 'after';
  joined := before + after;
  lo1 := lo[1];
  lo2 := lo[10000];
  mid1 := mid[0];
  i := 9999;
  mid2 := mid[i];
  total := 0;
  for i := 0 to 9999 do
    total := total + mid[i] + lo[i + 1] - 100 - 4;
  q1 := q[1];
  q2 := q[3000];
  n := 0;
  for i := 1 to 3000 do
    if q[i] div 70000 = i then n := n + 1;
end.
