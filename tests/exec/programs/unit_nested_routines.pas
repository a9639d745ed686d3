{ Nested routines in a unit's implementation: the program calls only the
  exported function, whose nested helper and the private function's nested
  helper are linked with it.
  exec: unit nestunit.pas
  exec: expect r : integer = 35 }
program 'unitnestedroutines';
uses nestunit;
var
  r : integer;
begin
  r := scaled(7);
end.
