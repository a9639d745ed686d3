{ args: libfargo2.pas -2 }
library libfargo2;
{ The frame of a library for this target. }
procedure beep;
export;
begin
end;
end.
