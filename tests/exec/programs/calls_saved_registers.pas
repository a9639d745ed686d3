{ A call changes no register: a routine saves the registers its body
  writes (with the optimizer only those, with -0 all of them), while the
  caller keeps values in registers across the call, as expression code
  does with every bracket group.  Each case calls a routine in the middle
  of an expression whose other groups are held in data registers:
  - a function writing all eight data registers inside an expression
    holding six;
  - recursion in an expression: n * fact(n - 1), fib;
  - a nested function writing the outer routine's local and many
    registers, called from the outer's expression;
  - a function of real arithmetic (the run-time routines hand back d7),
    in a real expression of the caller and inside an integer one;
  - a function comparing strings (strcmp hands back d0);
  - a routine with an asm section writing d0-d7 itself, and one reading
    the caller's a4 in the saved registers: both save every register;
  - a routine with a try statement (the run-time library reads the return
    address above the 60 bytes of every register saved) whose protected
    call raises an exception, called from an expression;
  - a routine writing to standard output (a library call bracketed by the
    save of every register), called from an expression;
  - a routine that writes no data register at all.
  exec: timeout 60
  exec: expect eight : integer = 101
  exec: expect facts : longint = 5042
  exec: expect fibs : integer = 1617
  exec: expect nest : integer = 6491
  exec: expect reals : real = 38.5
  exec: expect realint : integer = 123
  exec: expect strs : integer = 2067
  exec: expect asms : integer = 1075
  exec: expect trys : integer = 24653
  exec: expect prints : integer = 390
  exec: expect quiet : integer = 66
  exec: expect caught : integer = 1
  exec: expect framed : integer = 555 }
program 'calls_saved_registers';
uses hostio;
{$S 8000}
var
  a, b, c, d, e, f, g, h : integer;
  framed, eight, fibs, nest, realint, strs, asms, trys, prints, quiet, caught, count : integer;
  facts : longint;
  reals : real;

{ Every data register: eight bracket groups at once. }
function busy(n : integer) : integer;
var
  k : integer;
begin
  k := n;
  busy := (k + 1) + (k + 2) + (k + 3) + (k + 4) + (k + 5) + (k + 6) + (k + 7) + (k + 8) - 36;
end;

function fact(n : integer) : longint;
begin
  if n <= 1 then
    fact := 1
  else
    fact := n * fact(n - 1);
end;

function fib(n : integer) : integer;
begin
  if n < 2 then
    fib := n
  else
    fib := fib(n - 1) + fib(n - 2);
end;

function outer(n : integer) : integer;
var
  total : integer;
  function inner(m : integer) : integer;
  begin
    total := total + (m + 1) * (m + 2) + (m + 3) * (m + 4);
    inner := (m + n) * (total - m);
  end;
begin
  total := 1;
  outer := (n + 1) * (n + 2) + inner(n) + (n + 3) * inner(n + 1);
end;

function half(x : real) : real;
begin
  half := (x + 1.0) * 0.5;
end;

function same(s : string) : integer;
begin
  if s = 'abc' then
    same := 10
  else
    same := 20;
end;

function fromasm(n : integer) : integer;
begin
  fromasm := n;
  asm
    moveq #11,d0
    moveq #22,d1
    moveq #33,d2
    moveq #44,d3
    moveq #55,d4
    moveq #66,d5
    moveq #77,d6
    moveq #88,d7
  end;
end;

{ An asm section may read the registers its routine saved: the caller's a4
  (the global data base) at 48(a7), above d0-d7/a0-a3. }
procedure fromframe;
begin
  asm
    move.l 48(a7),a0
    move.w #555,0+framed-_comment(a0)
  end;
end;

function risky(n : integer) : integer;
begin
  risky := 1000 div n;
end;

function guarded(n : integer) : integer;
var
  v : integer;
begin
  v := 7;
  try
    v := risky(n);
  else
  begin
    caught := caught + 1;
    v := 99;
  end;
  guarded := v + n;
end;

function printed(n : integer) : integer;
begin
  hostio::writeint(n);
  hostio::writeln;
  printed := n * 2;
end;

procedure nothing;
begin
  count := count + 1;
end;

function plain(n : integer) : integer;
begin
  plain := n;
end;

begin
  a := 1; b := 2; c := 3; d := 4; e := 5; f := 6; g := 7; h := 8;
  caught := 0;
  count := 0;
  { 1+2+...+6 held, busy(10) = 80 }
  eight := (a + 0) + (b + 0) + (c + 0) + (d + 0) + (e + 0) + (f + 0) + busy(h + 2);
  { 7! + 1 + 1 }
  facts := (a + 0) + (b - 1) + fact(7) + (c - 3);
  { fib(15) = 610, fib(16) = 987, plus 4 * 5 }
  fibs := (d + 0) * (e + 0) + fib(15) + fib(16);
  nest := (a + b) * (c + d) + outer(3) + (e + f) * 0;
  { half(6) = 3.5 and half(20) = 10.5: 3 + 3.5 + 2 * 10.5 + 11 }
  reals := 3.0 + half(6.0) + 2.0 * half(20.0) + 11.0;
  realint := (a + b) * 40 + trunc(half(5.0)) + (c - 3);
  strs := (a + b) * (c + d) * 97 + same('abc') + same('xyz') - (e - 5);
  { the registers fromasm's asm section writes come back as the caller had them }
  asms := (a + b) * (c + d) * 50 + fromasm(25) + (e + f) * (g + h) * 0 + (a - 1);
  { 1000 div 4 + 4, then the exception of 1000 div 0: 99 + 0 }
  trys := (a + b) * (c + d) * 1000 + (e + f) * 300 + guarded(4) + guarded(0) - 3 * (g - 7);
  prints := (a + b) * (c + d) * 18 + printed(e + 1) - (f - 6);
  quiet := (a + b) * (c + d) * 3 + plain(3) + (f - 6);
  framed := 0;
  fromframe;
  nothing;
  nothing;
  quiet := quiet + count - 2;
end.
