{ break and continue in every kind of loop: for counting up and down over
  an integer, a longint and a char, while and repeat; nested loops, where
  each jump reaches its own loop; break after an inner loop has ended
  leaves the outer one.
  exec: expect forUp : integer = 16
  exec: expect forUpLast : integer = 8
  exec: expect forDown : longint = 12
  exec: expect forDownLast : longint = 3
  exec: expect forChar : integer = 4
  exec: expect forCharLast : char = 'f'
  exec: expect whileSum : integer = 20
  exec: expect whileEnd : integer = 9
  exec: expect repeatSum : integer = 18
  exec: expect repeatEnd : integer = 8
  exec: expect nested : integer = 36
  exec: expect pairs : integer = 29
  exec: expect afterInner : integer = 2 }
program 'jumps';
var
  i, j, k : integer;
  l : longint;
  c : char;
  forUp, forUpLast, forChar, whileSum, whileEnd, repeatSum, repeatEnd : integer;
  nested, pairs, afterInner : integer;
  forDown, forDownLast : longint;
  forCharLast : char;
begin
  { the odd values below 8: 1 + 3 + 5 + 7 }
  forUp := 0;
  for i := 1 to 100 do
  begin
    forUpLast := i;
    if i = 8 then break;
    if i mod 2 = 0 then continue;
    forUp := forUp + i;
  end;
  { 5 + 4 + 3 counting down, the 4 skipped: 12; breaks at 3 }
  forDown := 0;
  for l := 1000 down to -5 do
  begin
    if l > 5 then continue;
    forDownLast := l;
    if l = 4 then
    begin
      forDown := forDown + 4;
      continue;
    end;
    forDown := forDown + l;
    if l = 3 then break;
  end;
  { 'b', 'd', 'e', 'f' counted, 'c' skipped, stop after 'f' }
  forChar := 0;
  for c := 'b' to 'z' do
  begin
    if c = 'c' then continue;
    forChar := forChar + 1;
    forCharLast := c;
    if c >= 'f' then break;
  end;
  { the even numbers below 9: 2 + 4 + 6 + 8 }
  i := 0;
  whileSum := 0;
  while i < 100 do
  begin
    i := i + 1;
    if i = 9 then break;
    if i mod 2 = 1 then continue;
    whileSum := whileSum + i;
  end;
  whileEnd := i;
  { continue jumps to the test: 3 + 6 + 9 }
  i := 0;
  repeatSum := 0;
  repeat
    i := i + 1;
    if i mod 3 <> 0 then continue;
    repeatSum := repeatSum + i;
    if i > 100 then break;
  until i >= 10;
  { break out of a repeat }
  i := 0;
  repeat
    i := i + 1;
    if i = 8 then break;
  until i = 100;
  repeatEnd := i;
  { nested: the inner continue and break belong to the inner loop }
  nested := 0;
  pairs := 0;
  for i := 1 to 8 do
  begin
    j := 0;
    while j < 100 do
    begin
      j := j + 1;
      if j > i then break;
      if j = 2 then continue;
      pairs := pairs + 1;
    end;
    nested := nested + i;
    if i = 5 then continue;
  end;
  { the break after the inner loop leaves the outer loop }
  afterInner := 0;
  for i := 1 to 10 do
  begin
    for k := 1 to 3 do
      if k = 2 then break;
    afterInner := afterInner + 1;
    if i = 2 then break;
  end;
end.
