{ optimize }
library libsaved;
{ With the optimizer a library's own routine saves the registers its body
  writes; an exported one, which callers from outside reach, saves every
  register. }
procedure helper;
begin
end;
procedure shown;
export;
begin
  helper;
end;
end.
