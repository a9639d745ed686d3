program 'error-type-names';
type
  a, b = integer;
begin
end.
