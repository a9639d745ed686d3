{ Only the unit routines that the program calls are linked, with what
  their code calls: perimeter brings the private twice (under a label of
  the unit, written before perimeter as in the unit), area is left out.
  Every unit of the table has its comment box, system too.
  The library call of the unit's code follows the program's target. }
program 'link';
uses shapes;
var
  p : integer;
begin
  p := perimeter(3, 4);
end.
