program 'error-var-without-type';
var
  limit = 100;
begin
end.
