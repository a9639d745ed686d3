{ args: libti92plus.pas -+ }
library libti92plus;
{ The frame of a library for this target. }
procedure beep;
export;
begin
end;
end.
