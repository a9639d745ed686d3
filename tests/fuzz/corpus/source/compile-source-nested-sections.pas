program 'nested';
{$DEFINE B}
{$IFDEF A}
  {$ERROR A section}
  {$IFDEF B}
    {$ERROR B section inside A}
  {$ELSE}
    {$ERROR B else inside A}
  {$ENDIF}
  {$ERROR A section after B}
{$ENDIF}
{$MESSAGE outer state restored}
begin
end.
