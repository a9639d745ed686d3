{ args: libtie.pas -T }
library libtie;
{ The frame of a library for this target. }
procedure beep;
export;
begin
end;
end.
