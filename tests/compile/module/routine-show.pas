program 'show';
procedure show(x : integer);
var
  y : integer;
begin
end;
begin
end.
