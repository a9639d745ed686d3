program 'error-var-in-block';
begin
  var
    x : integer;
begin
end.
