{ readln(s) reads one line of write_readln.in into s, at most the
  characters s holds (a string[8] holds nine: its storage is made even),
  the rest of a longer line dropped; into an array element, a record's
  field and a var parameter too; readln alone drops a line; at the end
  of the input s is empty.  Each line read is echoed in brackets. }
program 'write readln';
uses hostio;
type
  person = record age : integer; name : string[10]; end;
var
  line : string;
  short : string[8];
  names : array[1..2] of string[6];
  who : person;
  i : integer;
procedure get(var v : string);
begin
  readln(v);
end;
begin
  readln(line);
  writeln('[', line, ']');
  readln(short);
  writeln('[', short, ']');
  readln;
  readln(line);
  writeln('[', line, ']');
  for i := 1 to 2 do readln(names[i]);
  readln(who.name);
  writeln('[', names[1], '] [', names[2], '] [', who.name, ']');
  get(line);
  writeln('[', line, ']');
  for i := 1 to 2 do
  begin
    readln(line);
    writeln(i, ': [', line, '] ', length(line));
  end;
end.
