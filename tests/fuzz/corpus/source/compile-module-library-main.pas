library gfx;
procedure box;
export;
begin
end;
begin
end.
