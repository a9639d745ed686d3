{ hostio's readline on the lines of hostio_readline.in, each echoed in
  brackets: a line, an empty line, one longer than the ten characters
  asked for (cut, and the rest of it dropped, not read as the next line),
  a CR LF line end, a line read with a negative count (nothing stored), a
  last line without a line break, then the end of the input (an empty
  string). }
program 'readline';
uses hostio;
var
  line : string;
  i : integer;
begin
  for i := 1 to 7 do
  begin
    if i = 5 then
      hostio::readline(line, -1)
    else
      hostio::readline(line, 10);
    hostio::writechar('[');
    hostio::writestr(line);
    hostio::writechar(']');
    hostio::writeln;
  end;
end.
