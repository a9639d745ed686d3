{ A long division by zero: the run-time routine ends the program with
  exception 1.
  exec: status exception 1
  exec: expect before : longint = 50000
  exec: expect after : longint = 0 }
program 'divzerolong';
var
  a, b, before, after : longint;
begin
  a := 100000;
  b := 2;
  before := a / b;
  b := 0;
  after := a / b;
  after := 99;
end.
