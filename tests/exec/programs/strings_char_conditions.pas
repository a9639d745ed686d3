{ Characters and the string built-ins in conditions and wider
  expressions: a string compared with a char, copy compared with a
  one-character literal, length and pos inside arithmetic with held
  registers, a longint target, a character of an element of an array of
  strings written at a run-time index, length as a real
  and as a for loop's bound.
  exec: expect f : array of integer = 1,1,0,1
  exec: expect x : integer = 17
  exec: expect l : longint = 100005
  exec: expect g : string = 'xQz'
  exec: expect r : real = 5
  exec: expect ls : integer = 2 }
program 'strings_char_conditions';
var
  s, one : string;
  g : string;
  a : array[1..2] of string[5];
  c : char;
  f : array[1..4] of integer;
  x, i : integer;
  l : longint;
  r : real;
  ls : integer;
begin
  s := 'hello';
  one := 'h';
  c := 'h';
  f[1] := 0; f[2] := 0; f[3] := 0; f[4] := 0;
  if one = c then f[1] := 1;
  if copy(s, 1, 1) = 'h' then f[2] := 1;
  if s = c then f[3] := 1;
  if pos(c, s) = 1 then f[4] := 1;
  i := 3;
  x := i * 2 + length(s) * (pos('l', s) - 1) + 1;
  l := 100000 + length(s);
  a[2] := 'xyz';
  i := 2;
  a[i][i] := 'Q';
  g := a[2];
  r := length(s);
  ls := 0;
  for i := 1 to length(s) do
    if s[i] = 'l' then ls := ls + 1;
end.
