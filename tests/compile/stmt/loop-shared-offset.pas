{ optimize }
{ With the optimizer, the statements of a loop that follow each other
  (the three of a swap) are rewritten together once the loop's variables
  are in registers: the element offset of a[j], computed from the for
  variable in d7, is computed once for the three and found there by the
  next.  The condition's statement loads into d0 and so computes it
  again. }
program 'swap';
var
  a : array[1..10] of integer;
  j, t : integer;
begin
  for j := 1 to 9 do
    if a[j] > a[j + 1] then
    begin
      t := a[j];
      a[j] := a[j + 1];
      a[j + 1] := t;
    end;
end.
