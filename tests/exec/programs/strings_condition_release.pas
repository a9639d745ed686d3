{ A condition releases the function results it made on both of its paths.
  Each shape below runs 150 times with a function result of 200
  characters in its test: a result left on the function-result stack by
  each run would fill it (exception 3) after about 75 runs.  The shapes: an if
  whose test is false (without and with else), a while whose first test
  is false and one that runs and exits, every pass but the last of a
  repeat, a routine holding such an if called as a statement and in an
  expression, a case selector with no branch taken, for limits (a loop
  that never runs and one that does), and arguments (a statement call; a
  function of a string result in a test, true and false).
  exec: expect hits : array of integer = 0,150,0,0,150,450,151,0,0,300,150,0,150,0
  exec: expect calls : integer = 300 }
{$STRING 200}
program 'strings_condition_release';
var
  hits : array[1..14] of integer;
  calls, k, j, i : integer;
  w : string;

function up(u : string) : string;
begin
  up := u;
end;

function isw(u : string) : integer;
begin
  if u = w then isw := 1 else isw := 0;
end;

function len(u : string) : integer;
begin
  len := 1;
  if u = '' then len := 0;
  if u = 'xy' then len := 2;
end;

procedure check;
begin
  calls := calls + 1;
  if up(w) = 'nope' then hits[4] := hits[4] + 1;
end;

function checked(z : integer) : integer;
begin
  calls := calls + 1;
  if up(w) = 'nope' then checked := 1 else checked := z;
end;

procedure count(n : integer);
begin
  hits[12] := hits[12] + n - 1;
end;

begin
  calls := 0;
  w := '';
  for i := 1 to 20 do w := w + '0123456789';
  for k := 1 to 14 do hits[k] := 0;
  for k := 1 to 150 do
    if up(w) = 'nope' then hits[1] := hits[1] + 1;
  for k := 1 to 150 do
    if up(w) = 'nope' then hits[3] := hits[3] + 1 else hits[2] := hits[2] + 1;
  for k := 1 to 150 do
    while up(w) = 'nope' do hits[3] := hits[3] + 1;
  for k := 1 to 150 do check;
  for k := 1 to 150 do
    hits[5] := hits[5] + checked(0) + 1;
  for k := 1 to 150 do begin
    j := 0;
    while (up(w) = w) and (j < 3) do j := j + 1;
    hits[6] := hits[6] + j;
  end;
  j := 0;
  repeat
    j := j + 1;
  until (up(w) = 'nope') or (j > 150);
  hits[7] := j;
  for k := 1 to 150 do
    case len(up('xy')) of
      1: hits[8] := hits[8] + 1;
    end;
  for k := 1 to 150 do
    for j := 1 to len(up('')) do hits[9] := hits[9] + 1;
  for k := 1 to 150 do
    for j := 1 to len(up('xy')) do hits[10] := hits[10] + 1;
  for k := 1 to 150 do
    if isw(up(w)) = 1 then hits[11] := hits[11] + 1;
  for k := 1 to 150 do count(len(up(w)));
  for k := 1 to 150 do
    if isw(up('x')) = 0 then hits[13] := hits[13] + 1;
  for k := 1 to 150 do
    if len(up(w)) = 5 then hits[14] := hits[14] + 1;
end.
