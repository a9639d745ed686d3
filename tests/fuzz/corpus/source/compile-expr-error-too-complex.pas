{ Nine bracket results held at once need more data registers than there are. }
program 'error-too-complex';
var
  a, x : integer;
begin
  x := (a+1)+(a+2)+(a+3)+(a+4)+(a+5)+(a+6)+(a+7)+(a+8)+(a+9);
end.
