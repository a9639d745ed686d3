{ args: output-option.pas -o out/prog.s }
{ -o names the assembly file of the source given, in a directory made for
  it; the unit compiled on the way (the program is compiled again after
  it) still writes its unit file beside its source, and nothing is written
  under the default name. }
program 'named';
uses shapes;
var
  p : integer;
begin
  p := perimeter(3, 4);
end.
