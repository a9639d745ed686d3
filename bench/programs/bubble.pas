{ Benchmark: a bubble sort of 200 integers made by a linear congruential
  generator, then a pass that checks the order and sums the values.  Same
  work as bubble.c.
  exec: expect ordered : integer = 1
  exec: expect checksum : longint = 3114072 }
program 'bubble';
const
  n = 200;
var
  a : array[1..n] of integer;
  i, j, t, ordered : integer;
  seed : word;
  checksum : longint;
begin
  seed := 12345;
  for i := 1 to n do
  begin
    seed := (seed * 75 + 74) and 32767;
    a[i] := seed;
  end;
  for i := 1 to n - 1 do
    for j := 1 to n - i do
      if a[j] > a[j + 1] then
      begin
        t := a[j];
        a[j] := a[j + 1];
        a[j + 1] := t;
      end;
  ordered := 1;
  checksum := 0;
  for i := 1 to n do
  begin
    checksum := checksum + a[i];
    if i < n then
      if a[i] > a[i + 1] then
        ordered := 0;
  end;
end.
