unit 'unbuilt-libdef';
librarydefinition
procedure beep;
begin
end;
end.
