{ More indices than the array has dimensions: error 21. }
program 'error-index-necessary';
var
  x : integer;
  m : array[1..3, 1..2] of integer;
begin
  x := m[1, 2, 3];
end.
