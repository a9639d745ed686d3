{ A procedure call inside a routine body. }
program 'unbuilt';
procedure p;
begin
end;
procedure q;
begin
  p;
end;
begin
end.
