{ The assignment: constants, memory to memory, a computed value; the
  target's type sets the size (a real constant into an integer rounds);
  store prefixes: the negated value, an address through an address
  register, a store through a pointer. }
program 'assign';
var
  x, y, i : integer;
  l : longint;
  p, q : pointer;
begin
  x := 5;
  x := y;
  x := y + 1;
  i := 2.6;
  i := 3.5;
  l := i;
  l := 100000;
  l := -1;
  y := -x;
  p := @x;
  q^ := l;
end.
