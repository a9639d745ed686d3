{ args: libfargo1.pas -1 }
library libfargo1;
{ The frame of a library for this target. }
procedure beep;
export;
begin
end;
end.
