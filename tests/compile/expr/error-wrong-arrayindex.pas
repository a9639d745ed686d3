{ An index list after a variable that is no array. }
program 'error-wrong-arrayindex';
var
  x, y : integer;
begin
  x := y[2];
end.
