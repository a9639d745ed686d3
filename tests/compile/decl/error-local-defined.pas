program 'error-local-defined';
procedure p(x : integer);
var
  y : integer;
  x : char;
begin
end;
begin
end.
