{ A hexadecimal or binary literal used as it stands keeps its spelling in
  the immediate; folded, negated and size-cut literals are their values. }
program 'immediates-written';
var
  x : integer;
  l : longint;
begin
  x := x + $ff;
  x := x and %1010;
  x := $ff + 1;
  x := -$ff;
  x := $ffff;
  l := $7fff;
  x := $0;
end.
