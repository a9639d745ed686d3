program 'error-untyped-without-value';
const
  limit;
begin
end.
