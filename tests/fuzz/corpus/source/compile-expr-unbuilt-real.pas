{ A real target: real code is not built yet. }
program 'unbuilt-real';
var
  r : real;
begin
  r := 1.5;
end.
