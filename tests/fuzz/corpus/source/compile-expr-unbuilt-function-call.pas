{ A call of a function inside an expression is not built yet. }
program 'unbuilt-function-call';
var
  x : integer;
function f(n : integer) : integer;
begin
end;
begin
  x := f(1) + 1;
end.
