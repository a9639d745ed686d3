{ While loops, whose test the optimizer writes after the body (the .noopt
  run checks the same values with the test before it).  The condition must
  run exactly as often as without the optimizer, in the same order:
  functions with side effects count their calls.
  runs: 1 passes of a loop whose first test is false, 2 its calls;
  3, 4 nine passes and ten calls; 5, 6 continue and break in a loop whose
  condition counts; 7 nested loops with an inner continue; 8 while loops
  inside a repeat; 9 passes of a 200-character string function condition,
  300 passes with 301 results released (one lost per test would overflow
  the result stack); 10 passes of a real condition, 11 a for loop in the
  body of a real condition; 12, 13 and / or of two counting calls (both
  are evaluated: passes * 100 + calls); 14 and of side-effect free
  operands; 15 boolean conditions (not done, flag); 16 integer conditions
  (a shortint and a longint, true when not zero); 17 a loop in a function
  left by exit; 18 a condition calling a routine written before (a call
  compiled for a place after the body); 19 break out of a try in a loop;
  20 a loop that never runs inside one that does.
  exec: expect runs : array of integer = 0,1,9,10,61,14,12,16,300,7,24,308,410,3,46,65,3,4,4,5
  exec: expect total : longint = 500500
  exec: expect r : real = 10.5
  exec: expect calls : integer = 5 }
{$STRING 200}
program 'ctl_while_loops';
var
  runs : array[1..20] of integer;
  calls, calls2, i, j, k, n : integer;
  total, l : longint;
  s : shortint;
  r : real;
  done, flag : boolean;
  w : string;
  a : array[0..9] of integer;

function next : integer;
begin
  calls := calls + 1;
  next := calls;
end;

function below(x, lim : integer) : boolean;
begin
  calls2 := calls2 + 1;
  below := x < lim;
end;

function up(u : string) : string;
begin
  up := u;
end;

function firstzero : integer;
var
  p : integer;
begin
  p := 0;
  firstzero := -1;
  while p < 10 do
  begin
    if a[p] = 0 then
    begin
      firstzero := p;
      exit;
    end;
    p := p + 1;
  end;
end;

procedure drain(m : integer);
begin
  while next < m do
    runs[18] := runs[18] + 1;
end;

begin
  for k := 1 to 20 do runs[k] := 0;
  for k := 0 to 9 do a[k] := 9 - k;
  a[3] := 0;

  calls := 0;
  while next < 1 do runs[1] := runs[1] + 1;
  runs[2] := calls;

  total := 0;
  i := 0;
  while i < 1000 do
  begin
    i := i + 1;
    total := total + i;
  end;

  calls := 0;
  while next < 10 do runs[3] := runs[3] + 1;
  runs[4] := calls;

  calls := 0;
  j := 0;
  while next < 20 do
  begin
    if calls mod 3 = 0 then continue;
    if calls = 14 then break;
    j := j + calls;
  end;
  runs[5] := j;
  runs[6] := calls;

  i := 0;
  n := 0;
  while i < 5 do
  begin
    i := i + 1;
    j := 0;
    while j < i do
    begin
      j := j + 1;
      if j = 3 then continue;
      n := n + 1;
    end;
  end;
  runs[7] := n;

  k := 0;
  i := 0;
  repeat
    i := i + 1;
    j := i;
    while j > 0 do
    begin
      j := j - 2;
      k := k + 1;
    end;
  until i = 7;
  runs[8] := k;

  w := '';
  for i := 1 to 20 do w := w + '0123456789';
  j := 0;
  while (up(w) = w) and (j < 300) do j := j + 1;
  runs[9] := j;

  r := 0.0;
  n := 0;
  while r < 10.0 do
  begin
    r := r + 1.5;
    n := n + 1;
  end;
  runs[10] := n;
  l := 0;
  k := 0;
  while l < 4.0 do
  begin
    for i := 1 to 3 do k := k + i;
    l := l + 1;
  end;
  runs[11] := k;

  calls2 := 0;
  i := 0;
  while below(i, 5) and below(i, 3) do i := i + 1;
  runs[12] := i * 100 + calls2;
  calls2 := 0;
  i := 0;
  while below(i, 2) or below(i, 4) do i := i + 1;
  runs[13] := i * 100 + calls2;
  i := 0;
  while (i < 10) and (a[i] <> 0) do i := i + 1;
  runs[14] := i;

  done := false;
  i := 0;
  while not done do
  begin
    i := i + 1;
    done := i >= 4;
  end;
  flag := true;
  j := 0;
  while flag do
  begin
    j := j + 1;
    flag := j < 6;
  end;
  runs[15] := i * 10 + j;

  s := -5;
  n := 0;
  while s do
  begin
    s := s + 1;
    n := n + 1;
  end;
  l := 100000;
  while l do
  begin
    l := l div 10;
    n := n + 10;
  end;
  runs[16] := n;

  runs[17] := firstzero;
  calls := 0;
  drain(5);

  i := 0;
  while i < 10 do
  begin
    try
    begin
      i := i + 1;
      if i = 4 then break;
    end
    else
      i := 100;
  end;
  runs[19] := i;

  for k := 1 to 5 do
  begin
    j := k;
    while j < 0 do j := j + 1;
    runs[20] := runs[20] + 1;
  end;
end.
