{ An undeclared function inside an expression names it. }
program 'unknownf';
var
  x : integer;
begin
  x := 1 + missing(2) * 3;
end.
