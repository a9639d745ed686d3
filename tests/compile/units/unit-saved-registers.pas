{ optimize }
{ With the optimizer a unit's routine still saves every register: its lines
  go to the unit file as they are compiled. }
unit 'unit-saved-registers';
interface
procedure p;
implementation
var
  g : integer;
procedure p;
begin
  g := g + 1;
end;
end.
