{ A real is stored into an integer only through trunc or round. }
program 'error-real-into-integer';
var
  r : real;
  i : integer;
begin
  i := round(r) + trunc(r);
  i := r;
end.
