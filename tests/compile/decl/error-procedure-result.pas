program 'error-procedure-result';
procedure p : integer;
begin
end.
