{ unset: KESTROVA }
library userlib;
{ Without KESTROVA the compiler directory is the user's own, made on first
  use as a copy of the shipped one; the generated library definition goes
  there, never into the shipped directory. }
procedure box;
export;
begin
end;
end.
