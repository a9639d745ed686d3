{ An unknown variable on the middle line of a three-line assignment: the
  error names its line and column. }
program 'error-multiline-name';
var
  x : integer;
begin
  x := 1 +
    j +
    2;
end.
