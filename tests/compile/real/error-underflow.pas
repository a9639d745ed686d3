{ A real constant outside the range of the fast floating point format
  ends the compilation with the conversion's failure text. }
program 'error-underflow';
var
  r : real;
begin
  r := -1E+19;
end.
