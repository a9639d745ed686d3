{ Fibonacci numbers computed iteratively in longints: F(46), the largest
  that a longint holds, and F(30).
  exec: expect f46 : longint = 1836311903
  exec: expect f30 : longint = 832040
  exec: expect steps : integer = 45 }
program 'fib';
var
  a, b, t, f30, f46 : longint;
  i, steps : integer;
begin
  a := 0;
  b := 1;
  steps := 0;
  for i := 2 to 46 do
  begin
    t := a + b;
    a := b;
    b := t;
    steps := steps + 1;
    if i = 30 then f30 := b;
  end;
  f46 := b;
end.
