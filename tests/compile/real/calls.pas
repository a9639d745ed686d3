{ A real argument is pushed as its word (an integer argument converted
  first); a real function result is read as a long; an integer function
  result inside a real expression is converted. }
program 'calls';
var
  a, e, f : real;
  i : integer;

function half(x : real) : real;
begin
  half := x / 2;
end;

function count(x : real) : integer;
begin
  count := trunc(x * 10);
end;

begin
  a := half(5);
  e := half(i);
  f := count(2.75) * 0.5;
end.
