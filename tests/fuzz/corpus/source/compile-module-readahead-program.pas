{$IFDEF CFG}{$ERROR read twice}{$ENDIF}{$DEFINE CFG}
{ Directives in front of the program statement are evaluated once: the
  module header's read-through forgets the CFG it defined. }
program 'cfg';
begin
end.
