{ write needs something to write (writeln alone is a line break). }
program 'empty write';
uses hostio;
begin
  write;
end.
