program 'i';
procedure tick;
interrupt;
begin
end;
begin
end.
