{ Benchmark: the recursive Fibonacci function of 18.  Same work as fib.c.
  exec: expect result : integer = 2584 }
program 'fib';
var
  n, result : integer;

function fib(k : integer) : integer;
begin
  if k < 2 then
    fib := k
  else
    fib := fib(k - 1) + fib(k - 2);
end;

begin
  n := 18;
  result := fib(n);
end.
