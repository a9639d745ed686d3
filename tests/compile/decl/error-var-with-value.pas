program 'error-var-with-value';
var
  x : integer = 5;
begin
end.
