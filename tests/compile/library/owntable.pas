library owntable;
{ A user's own FARGO.TBL whose library frame lacks "xdef _library" still
  gives a library that exports its name string, exactly once; the shipped
  table (the other library tests) no longer holds the line either. }
procedure beep;
export;
begin
end;
end.
