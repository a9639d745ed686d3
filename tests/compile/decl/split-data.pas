{ Over 32 KB of arrays under 32 KB each: the one that no longer fits after
  the title goes before it (negative displacements from a4), the later
  ones after it as long as they fit; every access keeps its short form. }
program 'split-data';
var
  lo : array[1..10000] of integer;
  mid : array[1..10000] of integer;
  s : string;
  i : integer;
begin
  mid[i] := lo[i];
  s := 'x';
end.
