{ Strings cut to the room they go to: a value argument to a string[3]
  parameter (a literal and a concatenation), a concatenation into a var
  string[5] parameter (full and not), a string[2] parameter, whose slot
  holds three characters (2 + 1 made even), a function result of three
  copies of its argument cut to the 29 characters of a string.
  exec: expect a : string = 'abc'
  exec: expect b : string = 'abcde'
  exec: expect c : string = 'xyzw'
  exec: expect d : string = 'hel'
  exec: expect e : string = 'hello world'
  exec: expect f : string = 'hel'
  exec: expect g : string = 'abcdefghijklmnopqrstuvwxyzABC' }
program 'strings_arguments';
var
  a, b, c, d, e, f, g : string;
  five : string[5];
function cut3(t : string[3]) : string;
begin
  cut3 := t;
end;
function short : string;
begin
  short := 'hello world';
end;
procedure add(var t : string[5]; u : string);
begin
  t := t + u;
end;
function two(t : string[2]) : string;
begin
  two := t;
end;
function long(t : string) : string;
begin
  long := t + t + t;
end;
begin
  a := cut3('abcdef');
  five := 'abc';
  add(five, 'defg');
  b := five;
  five := 'xy';
  add(five, 'z' + 'w');
  c := five;
  d := cut3('hel' + 'lo');
  e := short();
  f := two(short());
  g := long('abcdefghijklmnopqrstuvwxyzABCDEF');
end.
