{ A routine called as its synonym still takes one argument per
  parameter. }
program 'synargs';
procedure q(a, b : integer);
begin
end;
procedure r(a, b : integer);
synonym 'q(b, a)';
begin
  r(1);
end.
