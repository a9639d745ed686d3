{ A record has no printed form: write names what it prints instead. }
program 'record';
uses hostio;
type
  pair = record a, b : integer; end;
var
  p : pair;
begin
  writeln('p = ', p);
end.
