{ Boolean constants that fold from more than the word true or false (not,
  and/or/xor, succ and pred, odd, a bracket, a constant of them) are
  booleans where they are stored: into a boolean variable, as a value
  argument of a boolean parameter, as the limits of a for loop over a
  boolean.
  exec: expect stored : array of shortint = 0,1,1,0,1,0,1,1,0
  exec: expect passed : array of shortint = 1,0,1,0,1
  exec: expect runs : integer = 2
}
program 'bool_folded_stores';
const
  on = true;
  off = not on;
var
  stored : array[1..9] of boolean;
  passed : array[1..5] of boolean;
  runs, n : integer;
  b : boolean;
procedure keep(v : boolean);
begin
  inc(n);
  passed[n] := v;
end;
begin
  stored[1] := not true;
  stored[2] := not off;
  stored[3] := on and true;
  stored[4] := on xor true;
  stored[5] := succ(false);
  stored[6] := pred(on);
  stored[7] := odd(3);
  stored[8] := (true);
  stored[9] := off;
  n := 0;
  keep(true);
  keep(false);
  keep(not off);
  keep(on and off);
  keep(odd(1));
  runs := 0;
  for b := (false) to (true) do inc(runs);
end.
