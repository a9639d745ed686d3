{ A library compiled by kv: its routine keeps a count in a global of the
  library and hands it back, with a typed constant of the library added,
  through a var parameter; a program uses it
  through the library definition kv writes for it. }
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

end.
