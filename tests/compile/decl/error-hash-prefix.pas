program 'error-hash-prefix';
var
  #x : integer;
begin
end.
