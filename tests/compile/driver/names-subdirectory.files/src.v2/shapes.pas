library shapes;
procedure box;
export;
begin
end;
end.
