{ A hexadecimal constant with a digit outside its base: error 11. }
program 'error-digit';
var
  x : integer;
begin
  x := x + $1g;
end.
