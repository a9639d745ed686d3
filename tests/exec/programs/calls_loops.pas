{ A thousand calls with a string, a record, a var and an integer argument
  (40 bytes, and 30 of a local string, each time, on a Pascal stack of
  1000 bytes): the callee removes its arguments and locals every time, so
  the stack stays balanced.
  exec: expect n : integer = 2000
  exec: expect last : string = 'xother!'
  exec: expect total : longint = 500500
  exec: expect seen : integer = 1 }
program 'calls_loops';
type
  pair = record
    a, b : integer;
  end;
var
  n, i : integer;
  last : string;
  total : longint;
  seen : integer;
  p : pair;
procedure keep(t : string; q : pair; var sum : longint; k : integer);
var
  local : string;
begin
  local := t + '!';
  last := local;
  if local = 'x999!' then seen := seen + 1;
  sum := sum + k;
  n := n + q.a;
end;
function num(k : integer) : string;
begin
  if k = 999 then
    num := '999'
  else
    num := 'other';
end;
begin
  n := 0;
  seen := 0;
  total := 0;
  p.a := 2;
  p.b := 0;
  for i := 1 to 1000 do
    keep('x' + num(i), p, total, i);
end.
