{ The body of an if is read, put back and read again inside the block kv
  opens for it: its characters keep their places, so the unknown name on
  the body's first line is reported there. }
program 'error-body-name';
var
  x : integer;
begin
  if x = 1 then
    x := j +
      1;
end.
