{ A positive constant too small for the format is an overflow. }
program 'error-overflow-tiny';
var
  r : real;
begin
  r := 1E-20;
end.
