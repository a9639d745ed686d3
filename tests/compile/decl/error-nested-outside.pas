{ A nested routine is known only inside the routine that declares it: the
  main program cannot call it (it has no frame to link it to). }
program 'error-nested-outside';
procedure outer;
  procedure helper;
  begin
  end;
begin
  helper;
end;
begin
  helper;
end.
