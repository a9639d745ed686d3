{ A program's own routines named writeln and write stay its own, also
  where hostio is used. }
program 'own writeln';
uses hostio;
var
  total : integer;
procedure writeln(x : integer);
begin
  total := x;
end;
procedure write;
begin
  total := 0;
end;
begin
  writeln(5);
  write;
end.
