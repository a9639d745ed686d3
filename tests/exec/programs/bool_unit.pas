{ Booleans across a unit: the unit's boolean variable as a condition, its
  function without parameters called without brackets in a while
  condition, a boolean argument and result.
  exec: unit flags.pas
  exec: expect got : array of integer = 1,2,0,1,3 }
program 'boolunit';
uses flags;
var
  got : array[1..5] of integer;
  n : integer;
begin
  if verbose then got[1] := 1;
  n := 0;
  while tick do inc(n);
  got[2] := n;
  got[3] := ord(flipped(true));
  if flipped(ticks > 5) then got[4] := 1;
  got[5] := ticks;
end.
