program 'error-unknown-type';
var
  x : point;
begin
end.
