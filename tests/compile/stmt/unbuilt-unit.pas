{ A unit that passes its end-of-module checks still has no unit file. }
unit 'unbuilt-unit';
interface
procedure p;
implementation
procedure p;
begin
end;
end.
