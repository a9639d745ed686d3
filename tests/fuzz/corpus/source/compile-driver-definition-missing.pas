program 'd';
procedure later;
forward;
begin
end.
