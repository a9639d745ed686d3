program 'Parent';
begin
end.
