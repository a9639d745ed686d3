{ Reals across a unit: the program reads the unit's real variable and
  typed constant, and calls its real function in real expressions, with
  an integer argument converted and a call as an argument.
  exec: unit realunit.pas
  exec: expect fromvar : real = 0.5
  exec: expect fromconst : real = $aaaaa93f
  exec: expect called : real = 8
  exec: expect nested : real = 17.5
  exec: expect mixed : real = 3.5 }
program 'unitreals';
uses realunit;
var
  fromvar, fromconst, called, nested, mixed : real;
  i : integer;
begin
  fromvar := base;
  fromconst := third;
  called := scaled(2.5, 3);
  nested := scaled(scaled(1, 2), 7) - 0.5;
  i := 2;
  mixed := scaled(i, 1) + 1;
end.
