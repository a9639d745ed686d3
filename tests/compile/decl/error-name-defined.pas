program 'error-name-defined';
var
  a, b : integer;
  a : longint;
begin
end.
