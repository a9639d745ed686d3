{ A program that writes nothing and ends normally: no output, status 0,
  on the TI-89 target (kv's option string is passed on).
  run: options -! }
program 'quiet';
var
  total : longint;
begin
  total := 6 * 7;
end.
