{ Recursion: every call's arguments and locals live in its own frame, so
  a function that calls itself, once or twice in one expression, computes
  right; a recursive procedure with a var parameter; mutual recursion
  through a forward declaration.  A hundred frames need more than the
  default Pascal stack.  The 21 891 calls of fib(20) take a few seconds
  under the odd-access plugin, more on a loaded machine.
  exec: timeout 60
  exec: expect f20 : integer = 6765
  exec: expect ack : integer = 9
  exec: expect ack2 : integer = 61
  exec: expect depth : integer = 100
  exec: expect total : longint = 5050
  exec: expect evens : integer = 1
  exec: expect odds : integer = 0 }
program 'calls_recursion';
{$S 8000}
var
  f20, ack, ack2, depth, evens, odds : integer;
  total : longint;

function fib(n : integer) : integer;
begin
  if n < 2 then
    fib := n
  else
    fib := fib(n - 1) + fib(n - 2);
end;

function ackermann(m, n : integer) : integer;
begin
  if m = 0 then
    ackermann := n + 1
  else if n = 0 then
    ackermann := ackermann(m - 1, 1)
  else
    ackermann := ackermann(m - 1, ackermann(m, n - 1));
end;

procedure down(n : integer; var sum : longint; var deepest : integer);
var
  here : integer;
begin
  here := n;
  sum := sum + here;
  if here > 1 then
    down(here - 1, sum, deepest);
  deepest := deepest + 1;
  sum := sum + here - here;
end;

function iseven(n : integer) : integer; forward;

function isodd(n : integer) : integer;
begin
  if n = 0 then
    isodd := 0
  else
    isodd := iseven(n - 1);
end;

function iseven(n : integer) : integer;
begin
  if n = 0 then
    iseven := 1
  else
    iseven := isodd(n - 1);
end;

begin
  f20 := fib(20);
  ack := ackermann(2, 3);
  ack2 := ackermann(3, 3);
  total := 0;
  depth := 0;
  down(100, total, depth);
  evens := iseven(10);
  odds := isodd(10);
end.
