{ An operator without a real routine in a real expression is error 26. }
program 'error-wrong-operation';
var
  r : real;
  i : integer;
begin
  r := i div 2;
end.
