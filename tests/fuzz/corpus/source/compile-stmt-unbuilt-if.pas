{ A control statement ended by its keyword. }
program 'unbuilt';
var
  a : integer;
begin
  if a > 0 then
    a := 0;
end.
