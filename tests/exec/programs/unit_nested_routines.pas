{ Nested routines in a unit's implementation: the program calls only the
  exported function, whose nested helper and the private function's nested
  helper are linked with it; a nested routine of a 40-character name.
  exec: unit nestunit.pas
  exec: expect r : integer = 35
  exec: expect long : integer = 4 }
program 'unitnestedroutines';
uses nestunit;
var
  r, long : integer;
begin
  r := scaled(7);
  long := outer_name_of_thirty_chars_xy(3);
end.
