library guard;
{ An include guard: the module header's read-through evaluates it as the
  compilation does and then forgets it, so both export p. }
{$IFNDEF GUARD}{$DEFINE GUARD}
procedure p;
export;
begin
end;
{$ENDIF}
end.
