{ A string of a used unit: its unit file keeps no declared size, so its
  storage bounds a constant index (a string[6] of 8 bytes: 1..7). }
program 'up';
uses su;
var c : char;
begin
  c := w[7];
  c := w[8];
end.
