{ A program that uses a unit that uses another: both units' declarations
  reach the program, and base is initialised before layer.
  exec: unit base.pas
  exec: unit layer.pas
  exec: expect a : integer = 14
  exec: expect b : integer = 7 }
program 'unested';
uses layer;
var
  a, b : integer;
begin
  a := layered;
  b := basevalue;
end.
