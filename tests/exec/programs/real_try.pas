{ A real division by zero inside try ... else is caught by its handler:
  the statement after the division in the try block does not run, the
  else part does, and the program goes on and ends normally.  A second
  real division by zero in a routine, inside a nested try, reaches the
  inner handler only; one after the inner try reaches the outer.
  exec: expect before : real = 5
  exec: expect after : real = 0
  exec: expect caught : integer = 1
  exec: expect inner : integer = 1
  exec: expect outer : integer = 1
  exec: expect quotient : real = -0.25
  exec: expect normal : integer = 2 }
program 'realtry';
var
  a, b, before, after, quotient : real;
  caught, inner, outer, normal : integer;

procedure divide(x, y : real);
begin
  try
  begin
    try
    begin
      quotient := x / y;
      quotient := 99.0;
    end
    else
      inner := inner + 1;
    quotient := x / (y + 0.0);
  end
  else
    outer := outer + 1;
end;

begin
  a := 10;
  b := 2;
  before := a / b;
  b := 0;
  try
  begin
    after := a / b;
    after := 99;
  end
  else
    caught := caught + 1;
  divide(a, b);
  quotient := -1.0 / 4.0;
  normal := 2;
end.
