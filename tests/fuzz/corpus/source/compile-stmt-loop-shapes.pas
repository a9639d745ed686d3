{ while, repeat and for: where each tests its condition and where break
  and continue lead. }
program 'loops';
var
  i, n, s : integer;
begin
  while i < n do
    i := i + 1;
  repeat
    i := i - 1;
  until i = 2;
  for i := 1 to n do
    s := s + i;
  for i := n down to 1 do
    s := s - i;
end.
