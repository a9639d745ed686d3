{ A far array of records (2100 records of 16 bytes, 33600 bytes): fields
  and string fields at both ends, by constant and run-time indexes, and a
  near array of two dimensions beside it.
  exec: expect k1 : integer = 1
  exec: expect k2 : integer = 2100
  exec: expect v2 : longint = 210000
  exec: expect vsum : longint = 220605000
  exec: expect name1 : string = 'first'
  exec: expect name2 : string = 'lastlast'
  exec: expect corner : integer = 9999
  exec: expect gsum : longint = 10000 }
program 'records';
var
  recs : array[1..2100] of record
    k : integer;
    v : longint;
    name : string[9];
  end;
  grid : array[1..100, 1..100] of integer;
  i, j, k1, k2, corner : integer;
  v2, vsum, gsum : longint;
  name1, name2 : string;
begin
  for i := 1 to 2100 do
  begin
    recs[i].k := i;
    recs[i].v := i * 100;
  end;
  recs[1].name := 'first';
  i := 2100;
  recs[i].name := 'last';
  recs[2100].name := recs[i].name + 'last';
  for i := 1 to 100 do
    for j := 1 to 100 do
      grid[i, j] := 1;
  grid[100, 100] := 9999;
  k1 := recs[1].k;
  k2 := recs[2100].k;
  i := 2100;
  v2 := recs[i].v;
  vsum := 0;
  for i := 1 to 2100 do
    vsum := vsum + recs[i].v;
  name1 := recs[1].name;
  name2 := recs[2100].name;
  corner := grid[100, 100];
  gsum := 0;
  for i := 1 to 100 do
    for j := 1 to 100 do
      gsum := gsum + 1;
end.
