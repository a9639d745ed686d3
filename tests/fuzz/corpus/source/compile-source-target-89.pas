{ args: target-89 -! }
program 'targets';
{ With -! the Fargo 2 section is skipped and its ELSE section compiled. }
{$IFDEF __FARGO_2}
  {$ERROR the Fargo 2 section is compiled}
{$ELSE}
  {$IFDEF __89_CODE}
    {$MESSAGE TI-89 section}
  {$ELSE}
    {$ERROR the TI-89 target was not selected}
  {$ENDIF}
{$ENDIF}
begin
end.
