{ Comparisons joined by and: a real one gives -1.0 or 0.0, an integer one
  compares as integers and its -1 or 0 becomes -1.0 or 0.0, and the join
  works on the words; stored into an integer, the real comparison's truth
  becomes -1 or 0 at the target's size. }
program 'joined';
var
  s : real;
  n, m : integer;
begin
  if (s > 3.0) and (n < 10) then m := 1;
  m := (s > 3.0) and (n < 10);
end.
