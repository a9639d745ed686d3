program 'lower';
{ Directive words are written in capitals: these are ordinary comments. }
{$ifdef NOT_DEFINED}
  {$MESSAGE section compiled}
{$endif}
{$error not a directive}
begin
end.
