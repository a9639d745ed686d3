{ args: libti89.pas -! }
library libti89;
{ The frame of a library for this target. }
procedure beep;
export;
begin
end;
end.
