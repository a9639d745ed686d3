program 'error-variadic';
procedure p(a : integer; ... );
begin
end.
