{ The variable of a for loop must be declared. }
program 'fors';
var
  i : integer;
begin
  for j := 1 to 10 do
    halt;
end.
