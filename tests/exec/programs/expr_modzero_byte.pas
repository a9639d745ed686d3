{ A byte-size mod by zero: pascal_mod ends the program with exception 1.
  exec: status exception 1
  exec: expect before : shortint = -1
  exec: expect after : shortint = 0 }
program 'modzerobyte';
var
  a, b, before, after : shortint;
begin
  a := -7;
  b := 3;
  before := a mod b;
  b := 0;
  after := a mod b;
  after := 99;
end.
