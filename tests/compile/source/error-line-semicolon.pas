{ The same for a statement that ends at its ";". }
program 'lines';
var
  a : array[5..1] of integer;

begin
end.
