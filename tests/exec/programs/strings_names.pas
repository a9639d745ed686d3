{ Names of the string built-ins that the program declares itself stay the
  program's: a function length, a variable pos, a procedure copy; chars as
  string parameters and a string grown by chars in a loop.
  exec: expect a : integer = 42
  exec: expect pos : integer = 7
  exec: expect b : string = 'zzz'
  exec: expect r : string = 'abcde'
  exec: expect q : string = '<c>' }
program 'strings_names';
var
  a, pos, i : integer;
  b, r, q, src : string;
  k : char;
  letters : array[1..5] of char;
function length(x : integer) : integer;
begin
  length := x * 2;
end;
procedure copy(var s : string);
begin
  s := 'zzz';
end;
function wrap(s : string) : string;
begin
  wrap := '<' + s + '>';
end;
begin
  a := length(21);
  pos := 7;
  copy(b);
  src := 'abcde';
  for i := 1 to 5 do
    letters[i] := src[i];
  r := '';
  for i := 1 to 5 do
    r := r + letters[i];
  k := 'c';
  q := wrap(k);
end.
