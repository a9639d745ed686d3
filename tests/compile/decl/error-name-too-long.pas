program 'error-name-too-long';
var
  abcdefghijabcdefghijabcdefghijabcdefghijk : integer;
begin
end.
