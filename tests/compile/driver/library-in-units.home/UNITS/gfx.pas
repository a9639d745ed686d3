library gfx;
procedure box;
export;
begin
end;
end.
