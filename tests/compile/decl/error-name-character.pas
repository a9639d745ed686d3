program 'error-name-character';
var
  1x : integer;
begin
end.
