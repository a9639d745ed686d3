{ With hostio used the hint would mislead: hostio's routines are called
  as hostio::writeln. }
program 'hosted';
uses hostio;
begin
  writeln;
end.
