{ An array of 40000 bytes (over the 32 KB a displacement from the data base
  reaches): both ends by constant and run-time indexes, loops over all of
  it, an element passed as a var parameter; the variables declared after
  it keep their near form.
  exec: expect head : integer = 11
  exec: expect tail : integer = 22
  exec: expect first : integer = -1
  exec: expect last : integer = 12345
  exec: expect middle : integer = 16385
  exec: expect passed : integer = 777
  exec: expect sum : longint = 200002343
  exec: expect count : integer = 20000
  exec: expect title : string = 'far and near' }
program 'bigdata';
var
  head : integer;
  big : array[1..20000] of integer;
  tail : integer;
  i, j, first, last, middle, passed, count : integer;
  sum : longint;
  title : string;

procedure fill(var x : integer; v : integer);
begin
  x := v;
end;

begin
  head := 11;
  for i := 1 to 20000 do
    big[i] := i;
  tail := 22;
  big[1] := -1;
  j := 20000;
  big[j] := 12345;
  sum := 0;
  count := 0;
  for i := 1 to 20000 do
  begin
    sum := sum + big[i];
    if big[i] <> 0 then count := count + 1;
  end;
  fill(big[19999], 777);
  first := big[1];
  last := big[20000];
  j := 16385;
  middle := big[j];
  passed := big[j + 3614];
  title := 'far and near';
end.
