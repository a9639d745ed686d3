{ A for loop needs its "to". }
program 'fors';
var
  i : integer;
begin
  for i := 1 do
    halt;
end.
