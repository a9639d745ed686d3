{ A word division by a zero divisor ends the program with run-time
  exception 1 (the divisor is tested; the 68000's own divide-by-zero trap
  is never reached).  What was stored before stays.
  exec: status exception 1
  exec: expect before : integer = 5
  exec: expect after : integer = 0 }
program 'divzeroword';
var
  a, b, before, after : integer;
begin
  a := 10;
  b := 2;
  before := a div b;
  b := 0;
  after := a div b;
  after := 99;
end.
