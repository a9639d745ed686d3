{ A synonym has no body: its parameter names belong to no frame, and the
  main program that follows does not find them. }
program 'synpar';
var
  x : integer;
procedure q(a, b, c : integer);
begin
end;
procedure flipped(u, v : integer);
synonym 'q(u, v, 1)';
begin
  x := u;
end.
