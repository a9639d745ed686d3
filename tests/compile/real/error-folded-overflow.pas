{ A real constant outside the range of the fast floating point format
  ends the compilation with the conversion's failure text. }
program 'error-folded-overflow';
var
  r : real;
begin
  r := 3e10 * 4e10;
end.
