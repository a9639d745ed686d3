library firsterr;
{ The module header reads the whole library ahead; what it meets there
  (a wrong bracket, an ENDIF too many) is reported by the compilation
  itself, after the errors that come first. }
var
  x : nosuchtype;
procedure p;
export;
begin
  a(1];
end;
{$ENDIF}
end.
