program 'p';
var
  b : boolean;
  n : integer;
begin
  n := 2;
  b := n;
end.
