program 'late';
var
  x : integer;
uses crt;
begin
end.
