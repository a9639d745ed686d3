{ A library definition compiles into its unit file; its body holds the
  parameter bindings as written. }
unit 'libdef-file';
librarydefinition
procedure beep(tone : integer);
begin
d0 := tone;
end;
end.
