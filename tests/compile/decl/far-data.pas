{ Data over 32 KB: the array of 40000 bytes is reached through a long
  offset from a4 (constant and run-time indexes, its address) and goes
  first; the rest keeps its order after the title and its short forms. }
program 'far-data';
var
  small : integer;
  big : array[1..20000] of integer;
  tail : array[1..10] of integer;
  i : integer;
procedure set(var x : integer);
begin
  x := 1;
end;
begin
  big[i] := 3;
  big[20000] := small;
  set(big[i]);
  tail[i] := small;
end.
