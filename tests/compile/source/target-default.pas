program 'targets';
{ The Fargo 2 section is compiled when no option is given. }
{$IFDEF __FARGO_2}
  {$MESSAGE Fargo 2 section}
{$ELSE}
  {$ERROR the Fargo 2 target was not selected}
{$ENDIF}
{$IFDEF __89_CODE}
  {$ERROR the TI-89 section is compiled}
{$ENDIF}
begin
end.
