program 'error-synonym-outside';
synonym 'clrscr';
begin
end.
