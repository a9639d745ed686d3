{ A unit compiles into its unit file beside its source, none in the
  compiler directory; there is no assembly file. }
unit 'unit-file';
interface
procedure p;
implementation
procedure p;
begin
end;
end.
