{ String functions that call themselves: each level's result is read
  before the caller releases it (a result built from the level below, one
  wrapped in brackets around the level below, two recursive results
  compared in the callee); a record holding a string passed by value.
  exec: expect s : string = 'abababababab'
  exec: expect t : string = '((((x))))'
  exec: expect u : string = 'rec'
  exec: expect v : integer = 1 }
program 'strings_recursion';
type
  named = record
    n : integer;
    s : string[10];
  end;
var
  s, t, u : string;
  v : integer;
  r : named;
function rep(n : integer) : string;
begin
  if n = 0 then
    rep := ''
  else
    rep := rep(n - 1) + 'ab';
end;
function nest(n : integer; w : string) : string;
begin
  if n = 0 then
    nest := w
  else
    nest := '(' + nest(n - 1, w) + ')';
end;
function fieldof(x : named) : string;
begin
  fieldof := x.s;
end;
function same(a, b : string) : integer;
begin
  if a = b then
    same := 1
  else
    same := 0;
end;
begin
  s := rep(6);
  t := nest(4, 'x');
  r.n := 3;
  r.s := 'rec';
  u := fieldof(r);
  v := same(rep(2), 'ab' + rep(1));
end.
