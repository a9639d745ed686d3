{ A constant divisor enters a word division with its low 16 bits: 65536
  is 0 there, so the division ends the program with exception 1.
  exec: status exception 1
  exec: expect before : integer = 3
  exec: expect after : integer = 0 }
program 'divzerolowbits';
var
  a, before, after : integer;
begin
  a := 7;
  before := a div 2;
  after := a div 65536;
  after := 99;
end.
