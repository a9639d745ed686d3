program 'error-parameter-no-type';
procedure p(a, b);
begin
end.
