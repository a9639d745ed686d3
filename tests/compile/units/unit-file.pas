{ A unit compiles into its unit file in the compiler directory's UNITS;
  there is no assembly file. }
unit 'unit-file';
interface
procedure p;
implementation
procedure p;
begin
end;
end.
