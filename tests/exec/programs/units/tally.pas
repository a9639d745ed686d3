{ A library compiled by kv: its routine keeps a count in a global of the
  library and hands it back, with a typed constant of the library added,
  through a var parameter; its functions return an integer, a char and a
  longint, one of them through a call of another inside the library; a
  program uses it through the library definition kv writes for it. }
library tally;
const
  start : integer = 100;
var
  calls : integer;

procedure count(step : integer; var total : integer);
export;
begin
  calls := calls + step;
  total := calls + start;
end;

function twice(x : integer) : integer;
export;
begin
  twice := x * 2 + calls;
end;

function letter(k : char) : char;
export;
begin
  letter := k;
end;

function wide(x : integer) : longint;
export;
var
  t : integer;
begin
  t := 1000;
  wide := 70000 + t + twice(x);
end;

end.
