program 'error-type-in-block';
begin
  type
    t = integer;
begin
end.
