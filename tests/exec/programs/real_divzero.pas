{ A real division by zero ends the program with run-time exception 2
  (ffpdiv); what was stored before stays.
  exec: status exception 2
  exec: expect before : real = 5
  exec: expect after : real = 0 }
program 'realdivzero';
var
  a, b, before, after : real;
begin
  a := 10;
  b := 2;
  before := a / b;
  b := 0;
  after := a / b;
  after := 99;
end.
