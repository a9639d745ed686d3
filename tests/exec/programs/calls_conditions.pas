{ Calls in conditions: integer functions on either side of a comparison
  and in both, in if, while, repeat, for bounds and case selectors; string
  function results compared with literals, variables and each other; a
  condition that holds values in registers while the calls run.  A for
  loop evaluates its limit again after every pass (calls counts them).
  exec: expect ifs : array of integer = 1,0,1,1,0,1
  exec: expect loops : array of integer = 5,4,6,16
  exec: expect picked : integer = 30
  exec: expect strs : array of integer = 1,0,1,1,1,0
  exec: expect busy : integer = 1
  exec: expect calls : integer = 31 }
program 'calls_conditions';
var
  ifs, strs : array[1..6] of integer;
  loops : array[1..4] of integer;
  picked, busy, calls, i, n, a, b : integer;
  s, t : string;

function sq(x : integer) : integer;
begin
  calls := calls + 1;
  sq := x * x;
end;

function inc1(x : integer) : integer;
begin
  inc1 := x + 1;
end;

function id(u : string) : string;
begin
  id := u;
end;

function wrap(u : string) : string;
begin
  wrap := '[' + id(u) + ']';
end;

begin
  calls := 0;
  for i := 1 to 6 do
    ifs[i] := 0;
  if sq(3) = 9 then ifs[1] := 1;
  if sq(3) < 9 then ifs[2] := 1;
  if 10 > sq(3) then ifs[3] := 1;
  if sq(2) + sq(3) = sq(4) - 3 then ifs[4] := 1;
  if (sq(2) = 4) and (sq(3) = 10) then ifs[5] := 1;
  if sq(inc1(1)) = inc1(sq(2)) - 1 then
    ifs[6] := 1
  else
    ifs[6] := 2;
  n := 0;
  while sq(n) < 20 do
    n := n + 1;
  loops[1] := n;
  n := 0;
  repeat
    n := inc1(n);
  until sq(n) >= 16;
  loops[2] := n;
  n := 0;
  for i := inc1(0) to sq(2) - inc1(1) + 4 do
    n := n + 1;
  loops[3] := n;
  n := 0;
  for i := sq(2) downto inc1(-1) do
    n := n + i + inc1(0);
  loops[4] := n + 1;
  case sq(inc1(2)) of
    4: picked := 10;
    9: picked := 30;
  else
    picked := 99;
  end;
  s := 'abc';
  t := 'abd';
  for i := 1 to 6 do
    strs[i] := 0;
  if id(s) = 'abc' then strs[1] := 1;
  if id(s) = id(t) then strs[2] := 1;
  if id(s) < id(t) then strs[3] := 1;
  if wrap(s) = '[' + s + ']' then strs[4] := 1;
  if wrap(id(s)) <> wrap(t) then strs[5] := 1;
  if s + id(t) = wrap(s) then strs[6] := 1;
  a := 2;
  b := 3;
  busy := 0;
  if (a + 1) * sq(b) + (b - a) * sq(a + b) = 52 then busy := 1;
end.
