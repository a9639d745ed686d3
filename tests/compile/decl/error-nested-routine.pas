{ A routine declared inside another routine's declaration part: the
  locals are one list, so it is refused at the inner header instead of
  wiping the outer routine's locals. }
program 'error-nested-routine';
procedure outer;
var
  n : integer;
  procedure inner;
  begin
  end;
begin
  n := 1;
end;
begin
  outer;
end.
