{ A group closed by a bracket of the other kind: error 6. }
program 'error-racket';
var
  x, y : integer;
begin
  x := (y + 1];
end.
