{ A constant that an integer cannot hold is out of range when it is
  assigned, as in a typed constant, not stored as a wrapped word. }
program 'error-assign-integer-range';
var
  x : integer;
begin
  x := 99999;
end.
