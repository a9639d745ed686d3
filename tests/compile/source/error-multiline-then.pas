{ An if without its then over two lines: the error names the line of the
  if, where the statement starts. }
program 'error-multiline-then';
var
  x : integer;
begin
  if x = 1
    x := 2;
end.
