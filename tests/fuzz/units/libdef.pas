{ A library definition: routines of an existing assembly library, with
  parameters bound to registers. }
unit 'fz';
librarydefinition
procedure fzproc;
begin
end;
function fzfunc(n : integer) : integer;
begin
  d0 := n;
end;
procedure box(x, y : integer);
begin
  d0 := x;
  d1 := y;
end;
end.
