program 'error-procedure-defined';
procedure p;
begin
end;
procedure p;
begin
end.
