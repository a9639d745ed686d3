{ Calls: a parameterless procedure; a value and a var argument; a
  constant for a longint parameter pushed as a long; a char argument
  pushed as a word; a function result read at the expression's size;
  arguments that hold calls and brackets; a routine called as its
  synonym with the arguments reordered; a var parameter passed on. }
program 'calls';
var
  x, y : integer;
  l : longint;
  ch : char;
procedure p;
begin
end;
procedure two(a : integer; var b : integer);
begin
end;
procedure long(n : longint);
begin
end;
procedure letter(c : char);
begin
end;
function f(n : integer) : word;
begin
end;
function g(n, m : integer) : integer;
begin
end;
procedure q(b, a, c : integer);
begin
end;
procedure r(a, b : integer);
synonym 'q(b, a, 1)';
procedure passon(var v : integer);
begin
  two(v, v);
end;
begin
  p;
  two(1, x);
  long(5);
  letter(ch);
  letter('A');
  y := f(2);
  l := f(x);
  x := g(f(x), (x + y) * 2) + g(g(1, 2), 3);
  r(5, 6);
end.
