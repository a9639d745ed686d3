{ for loops run their body once for each value from the start to the limit,
  none for an empty range, and end without wrapping at the largest (or,
  counting down, the smallest) value of the variable's type.  The limit is
  evaluated anew after every pass.  The 65,536 passes of the full integer
  range take a few seconds under the odd-access plugin.
  exec: timeout 60
  exec: expect upEmpty : integer = 0
  exec: expect downEmpty : integer = 0
  exec: expect upReversed : integer = 0
  exec: expect upOne : integer = 7
  exec: expect downOne : integer = -7
  exec: expect toMax : integer = 8
  exec: expect lastMax : integer = 32767
  exec: expect fromMin : longint = 65536
  exec: expect chars : integer = 256
  exec: expect charsHigh : integer = 6
  exec: expect lastChar : char = #255
  exec: expect letters : integer = 26
  exec: expect bytes : integer = 6
  exec: expect shorts : integer = 4
  exec: expect lastShort : shortint = -128
  exec: expect longs : longint = 500000
  exec: expect longLimit : longint = 3
  exec: expect beyondLong : longint = 3
  exec: expect beyondChar : integer = 6
  exec: expect beyondDown : integer = 4
  exec: expect changed : integer = 5
  exec: expect downSum : integer = 15
  exec: expect downOrder : longint = 54321 }
program 'forranges';
var
  i, n, lim : integer;
  upEmpty, downEmpty, upReversed, upOne, downOne, toMax, lastMax : integer;
  fromMin : longint;
  c, lastChar : char;
  chars, charsHigh, letters, bytes, shorts, changed, downSum, beyondChar, beyondDown : integer;
  b : byte;
  s, lastShort : shortint;
  l, longs, longLimit, downOrder, beyondLong : longint;
begin
  upEmpty := 0;
  for i := 1 to 0 do
    upEmpty := upEmpty + 1;
  n := 0;
  downEmpty := 0;
  for i := n down to 5 do
    downEmpty := downEmpty + 1;
  n := 5;
  upReversed := 0;
  for i := n to 1 do
    upReversed := upReversed + 1;
  upOne := 0;
  for i := 7 to 7 do
    upOne := upOne + i;
  downOne := 0;
  n := -7;
  for i := n down to n do
    downOne := downOne + i;
  toMax := 0;
  for i := 32760 to 32767 do
  begin
    toMax := toMax + 1;
    lastMax := i;
  end;
  fromMin := 0;
  for i := -32768 to 32767 do
    fromMin := fromMin + 1;
  chars := 0;
  for c := 0 to 255 do
    chars := chars + 1;
  charsHigh := 0;
  for c := 250 to 255 do
  begin
    charsHigh := charsHigh + 1;
    lastChar := c;
  end;
  letters := 0;
  for c := 'a' to 'z' do
    letters := letters + 1;
  bytes := 0;
  for b := 250 to 255 do
    bytes := bytes + 1;
  shorts := 0;
  for s := -125 down to -128 do
  begin
    shorts := shorts + 1;
    lastShort := s;
  end;
  longs := 0;
  for l := 99998 to 100002 do
    longs := longs + l;
  { a longint limit compares longs with an integer variable }
  longLimit := 0;
  l := 3;
  for i := 1 to l do
    longLimit := longLimit + 1;
  { a limit beyond the variable's range ends the loop at the type's largest
    (smallest) value }
  beyondLong := 0;
  l := 100000;
  for i := 32765 to l do
    beyondLong := beyondLong + 1;
  beyondChar := 0;
  n := 300;
  for c := 250 to n do
    beyondChar := beyondChar + 1;
  beyondDown := 0;
  n := -1000;
  for s := -125 down to n do
    beyondDown := beyondDown + 1;
  lim := 10;
  changed := 0;
  for i := 1 to lim do
  begin
    lim := lim - 1;
    changed := changed + 1;
  end;
  downSum := 0;
  for i := 5 down to 1 do
    downSum := downSum + i;
  downOrder := 0;
  for i := 5 downto 1 do
    downOrder := downOrder * 10 + i;
end.
