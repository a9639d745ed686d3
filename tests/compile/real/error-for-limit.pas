{ A real limit of a for loop is refused as a real start value is: the loop
  counts through the values of an integer type. }
program 'fr';
var
  r : real;
  n, k : integer;
begin
  r := 2;
  for k := 1 to r do n := n + 1;
end.
