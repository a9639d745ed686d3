{ Only the unit routines that the program calls are linked, with what
  their code calls: perimeter brings the private twice, area is left out.
  The library call of the unit's code follows the program's target. }
program 'link';
uses shapes;
var
  p : integer;
begin
  p := perimeter(3, 4);
end.
