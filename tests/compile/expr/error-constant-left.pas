{ A typed constant on the left: error 12 (an untyped one alike). }
program 'error-constant-left';
const
  k : integer = 5;
var
  x : integer;
begin
  k := x;
end.
