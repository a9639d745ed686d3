{ A test program that writes to standard output through hostio, text that
  even holds the report's own mark KVX1: the harness still finds the
  start-up module's report after it and checks the values.
  exec: expect done : integer = 3 }
program 'hostio report';
uses hostio;
var
  done : integer;
begin
  hostio::writestr('KVX1 is no report');
  hostio::writeln;
  hostio::writeint(12345);
  done := 3;
end.
