library gfx;
procedure box(x, y : integer);
export;
begin
end;
function area(w : integer) : integer;
export;
begin
end;
procedure beep;
export;
begin
end;
end.
