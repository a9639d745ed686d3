program 'error-stray-export';
var
  x : integer;
export;
begin
end.
