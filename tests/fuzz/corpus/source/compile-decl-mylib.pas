library mylib;
{ Each export line carries the number of its routine's line in the include
  header: 0000, 0001, ... in source order, counting only exports. }
procedure beep(n : word);
export;
begin
end;
procedure helper;
begin
end;
function twice(x : integer) : integer;
export;
begin
end;
end.
