{ readln(s) reads one line of write_readln.in into s, at most the
  characters s holds (a string[8] holds nine: its storage is made even),
  the rest of a longer line dropped; readln alone drops a line; at the
  end of the input s is empty.  Each line read is echoed in brackets. }
program 'write readln';
uses hostio;
var
  line : string;
  short : string[8];
  i : integer;
begin
  readln(line);
  writeln('[', line, ']');
  readln(short);
  writeln('[', short, ']');
  readln;
  readln(line);
  writeln('[', line, ']');
  for i := 1 to 2 do
  begin
    readln(line);
    writeln(i, ': [', line, '] ', length(line));
  end;
end.
