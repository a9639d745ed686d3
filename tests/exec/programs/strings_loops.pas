{ String function results in the conditions of loops that run hundreds
  of times: each pass releases what it took from the function-result
  stack, so the stack never runs over (an if in a for loop, a while
  condition and a body that call id, a repeat condition of an or of two
  parts).
  exec: expect n : integer = 500
  exec: expect m : integer = 29
  exec: expect k : integer = 300
  exec: expect s : string = 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaa' }
program 'strings_loops';
var
  n, m, k, i : integer;
  s, t : string;
function id(u : string) : string;
begin
  id := u;
end;
function wrap(u : string) : string;
begin
  wrap := '[' + id(u) + ']';
end;
begin
  n := 0;
  t := 'x';
  for i := 1 to 500 do
    if wrap(t) = '[x]' then n := n + 1;
  s := '';
  while id(s) <> 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaa' do
    s := id(s) + 'a';
  m := 0;
  if s = 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaa' then m := 29;
  k := 0;
  repeat
    t := wrap(id(t));
    t := 'x';
    k := k + 1;
  until (id(t) = 'y') or (k >= 300);
end.
