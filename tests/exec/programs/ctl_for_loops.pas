{ for loops, whose step the optimizer writes before the body and whose
  test after every pass branches back to it (the .noopt run checks the
  same values with the step after the test).  The limit is evaluated as
  often as without the optimizer (a counting function as the limit), the
  variable keeps its last value after the loop (at the largest and the
  smallest value of its type too), and a body that changes the variable
  or the limit changes the passes.
  runs: 1 passes and 2 calls of a counting limit, 3 a counting limit that
  gives no pass, 4 passes of a body that steps the variable itself and 5
  the variable after it, 6 and 7 the same for a body that sets it beyond
  the limit (counting down: 8, 9), 10 nested loops, 11 for loops after a
  real condition in the body (the tests compiled in the mode it left),
  12 continue and break, 13 a var parameter as the variable (the sum of its
  values * 10 + its last value), 14 and 15 a
  local variable in a routine (the passes, its last value), 16 the passes
  of a longint limit beyond an integer variable counting down.
  exec: expect runs : array of integer = 4,5,1,5,10,2,100,2,-100,36,12,13,63,6,1,4
  exec: expect last : array of integer = 10,32767,-32768,0
  exec: expect lastLong : longint = -5
  exec: expect lastChar : char = #255
  exec: expect r : real = 2.0 }
program 'ctl_for_loops';
var
  runs : array[1..16] of integer;
  last : array[1..4] of integer;
  calls, i, j, k, n : integer;
  lastLong, l : longint;
  lastChar, c : char;
  r : real;

function limit(m : integer) : integer;
begin
  calls := calls + 1;
  limit := m;
end;

procedure countup(var v : integer);
begin
  for v := 1 to 3 do runs[13] := runs[13] + v;
end;

function locals(m : integer) : integer;
var
  p, q : integer;
begin
  q := 0;
  for p := m down to 1 do q := q + 1;
  runs[15] := p;
  locals := q;
end;

begin
  for k := 1 to 16 do runs[k] := 0;

  calls := 0;
  for i := 1 to limit(4) do runs[1] := runs[1] + 1;
  runs[2] := calls;
  calls := 0;
  for i := 1 to limit(0) do runs[3] := runs[3] + 1;
  runs[3] := runs[3] * 10 + calls;

  for i := 1 to 10 do
  begin
    i := i + 1;
    runs[4] := runs[4] + 1;
  end;
  runs[5] := i;
  for i := 1 to 5 do
  begin
    runs[6] := runs[6] + 1;
    if i = 2 then i := 100;
  end;
  runs[7] := i;
  for i := 5 down to 1 do
  begin
    runs[8] := runs[8] + 1;
    if i = 4 then i := -100;
  end;
  runs[9] := i;

  for i := 1 to 10 do last[1] := i;
  for i := 32760 to 32767 do n := i;
  last[2] := i;
  for i := -32760 down to -32768 do n := i;
  last[3] := i;
  for l := 3 down to -5 do lastLong := l;
  for c := 250 to 255 do n := ord(c);
  lastChar := c;
  for c := 'a' to 'c' do n := 0;
  last[4] := n;

  for i := 1 to 8 do
    for j := i to 8 do
      if j = i then runs[10] := runs[10] + i else runs[10] := runs[10];

  r := 0.0;
  for i := 1 to 4 do
    if r < 2.0 then r := r + 0.5;
  for i := 1 to 3 do
  begin
    for j := 1 to 2 do
      if r > 1.0 then runs[11] := runs[11] + 1;
    if r < 0.0 then r := 0.0;
    runs[11] := runs[11] + 1;
  end;
  runs[11] := runs[11] + i;

  for i := 1 to 100 do
  begin
    if i mod 4 <> 0 then continue;
    runs[12] := runs[12] + 1;
    if i = 52 then break;
  end;

  countup(k);
  runs[13] := runs[13] * 10 + k;
  runs[14] := locals(6);

  l := -100000;
  for i := -32765 down to l do runs[16] := runs[16] + 1;
end.
