{ Field widths and decimals, each field between bars: x:w right-aligns
  integers, longints, characters, strings, booleans and reals (in their
  scientific form) in w characters, blanks first; a text longer than its
  field is written whole (widths 0, 1 and negative); the width may be an
  expression.  r:w:d writes a real in fixed point with d decimals,
  rounded to the nearest (0.125:0:2 gives 0.13), no point for 0
  decimals, a minus sign only when a digit is not zero, decimals past 9
  taken as 9 and below 0 as 0; an integer with decimals is converted;
  a value whose scaled magnitude reaches 2^32 falls back to the
  scientific form.  A width applies to its argument only. }
program 'write widths';
uses hostio;
var
  i : integer;
  l : longint;
  c : char;
  s : string;
  r : real;
  f : boolean;
  n : integer;
begin
  i := -42; l := 1234567; c := 'q'; s := 'text'; r := 2.5; f := false; n := 3;
  writeln('|', i:6, '|', l:10, '|', c:3, '|', s:7, '|', f:7, '|', true:5, '|');
  writeln('|', i:0, '|', i:1, '|', i:-5, '|', s:2, '|', l:n + 1, '|', c:1, '|');
  writeln('|', r:12, '|', r:1, '|', 7:n * 2, '|', i:3, i:4, '|');
  writeln('|', r:8:2, '|', r:0:0, '|', -r:6:1, '|', r:1:3, '|', 3.14159:0:4, '|');
  writeln('|', 0.0:5:2, '|', 0.001:5:2, '|', -0.001:5:2, '|', -0.006:6:2, '|', 0.125:0:2, '|');
  writeln('|', 99.996:0:2, '|', 1234.5:9:1, '|', 5:6:2, '|', i:8:1, '|', r:0:12, '|', r:0:-1, '|');
  writeln('|', 123456789.0:0:2, '|', 4.0e9:0:0, '|', 5.0e9:0:0, '|', -1.0e12:14:1, '|', 1.0e-10:0:3, '|');
  write(i:4);
  write(i);
  writeln;
end.
