{ A routine body closed with "end." would end the module without its main
  program. }
program 'w';
procedure p;
begin
end.
