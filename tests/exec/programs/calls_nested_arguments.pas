{ Arguments that hold brackets and calls with arguments of their own: the
  list ends at the bracket that matches the call's, and only commas
  outside brackets and quotes separate arguments, at any depth, in a
  procedure statement, inside an expression and through a synonym.
  exec: expect got : array of integer = 12,16,4
  exec: expect inner : integer = 18
  exec: expect deep : integer = 26
  exec: expect quoted : integer = 3
  exec: expect viasyn : array of integer = 10,24,1
  exec: expect text : string = '(a,b)' }
program 'calls_nested_arguments';
var
  got, viasyn : array[1..3] of integer;
  inner, deep, quoted, x, a, b : integer;
  text, s : string;

procedure p(u, v, w : integer);
begin
  got[1] := u;
  got[2] := v;
  got[3] := w;
end;

procedure q(u, v, w : integer);
begin
  viasyn[1] := u;
  viasyn[2] := v;
  viasyn[3] := w;
end;

function f(n : integer) : integer;
begin
  f := n * 3;
end;

function g(m, n : integer) : integer;
begin
  g := m * 10 + n;
end;

function h(n : integer) : integer;
begin
  h := n + 1;
end;

function len(t : string; n : integer) : integer;
begin
  len := n;
end;

function pair(t, u : string) : string;
begin
  pair := '(' + t + ',' + u + ')';
end;

procedure flipped(u, v : integer);
synonym 'q(v, u, 1)';

begin
  x := 4;
  a := 3;
  b := 5;
  p(f(x), (a + b) * 2, g(h(0), 2) - 8);
  inner := g(1, g(0, 8));
  deep := g(h(h(0)), g(0, h(g(0, 5))));
  quoted := len('a,(b', 3);
  s := 'b';
  text := pair('a', s);
  flipped(g(2, 4), h(9));
end.
