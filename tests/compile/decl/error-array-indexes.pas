program 'error-array-indexes';
var
  a : array[5..1] of integer;
begin
end.
