program 'error-string-size';
var
  s : string[-1];
begin
end.
