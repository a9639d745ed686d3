library late;
{ Settings and defines take effect where they stand, also in a library,
  whose module header reads the whole source ahead. }
var
  first : string;
{$IFDEF LATE}
  early : integer;
{$ENDIF}
{$STRING 10}
{$DEFINE LATE}
var
  second : string;
{$IFDEF LATE}
  later : integer;
{$ENDIF}
procedure p;
export;
begin
end;
end.
