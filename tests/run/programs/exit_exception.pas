{ A run-time exception ends the run: what the program wrote before it is
  on standard output, the exception is named on standard error, and
  kv-run's exit status is 3.
  run: status 3
  run: stderr exception 1: integer division by zero }
program 'divide';
uses hostio;
var
  x, zero, q : integer;
begin
  x := 7;
  zero := 0;
  hostio::writeint(x);
  hostio::writeln;
  q := x div zero;
  hostio::writeint(q);
end.
