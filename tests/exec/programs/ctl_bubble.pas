{ A bubble sort of 50 words made by a linear congruential generator: the
  values come out in order (each no larger than the next) and keep their
  sum; the passes stop once one swaps nothing.
  exec: expect ordered : integer = 1
  exec: expect before : longint = 828918
  exec: expect after : longint = 828918
  exec: expect smallest : word = 1965
  exec: expect largest : word = 32649 }
program 'bubble';
const
  n = 50;
var
  v : array[1..n] of word;
  i, pass, ordered, swapped : integer;
  seed, t, smallest, largest : word;
  before, after : longint;
begin
  seed := 12345;
  before := 0;
  for i := 1 to n do
  begin
    seed := (seed * 75 + 74) and 32767;
    v[i] := seed;
    before := before + seed;
  end;
  pass := 0;
  repeat
    swapped := 0;
    for i := 1 to n - 1 - pass do
      if v[i] > v[i + 1] then
      begin
        t := v[i];
        v[i] := v[i + 1];
        v[i + 1] := t;
        swapped := 1;
      end;
    pass := pass + 1;
  until swapped = 0;
  ordered := 1;
  after := 0;
  for i := 1 to n do
  begin
    after := after + v[i];
    if i < n then
      if v[i] > v[i + 1] then
        ordered := 0;
  end;
  smallest := v[1];
  largest := v[n];
end.
