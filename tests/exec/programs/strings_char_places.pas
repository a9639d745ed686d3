{ s[i] and the string built-ins on strings of every place: a local, a var
  parameter, a value parameter, a record field, an element of an array of
  records, a function's own result; copy of a function result between
  other function results (each operand takes its own result), pos of two
  function results, length of a concatenation with a result, a char
  function's result joined to a string.
  exec: expect p1 : string = 'Hi!'
  exec: expect p2 : string = 'aXc'
  exec: expect p3 : integer = 2
  exec: expect p4 : string = 'Rec'
  exec: expect p5 : string = 'abQ'
  exec: expect p6 : string = 'Fun'
  exec: expect p7 : string = 'onetwthree'
  exec: expect p8 : integer = 3
  exec: expect p9 : integer = 10
  exec: expect p10 : string = 'ok!' }
program 'strings_char_places';
type
  item = record
    n : integer;
    s : string[9];
  end;
var
  p1, p2, p4, p5, p6, p7, p10 : string;
  p3, p8, p9 : integer;
  r : item;
  items : array[1..3] of item;
function local : string;
var
  t : string;
begin
  t := 'hi';
  t[1] := 'H';
  local := t + '!';
end;
procedure mark(var t : string);
begin
  t[2] := 'X';
end;
function second(t : string) : integer;
begin
  second := pos(t[2], t);
end;
function fun : string;
begin
  fun := 'fun';
  fun[1] := 'F';
end;
function one : string;
begin
  one := 'one';
end;
function two : string;
begin
  two := 'two';
end;
function three : string;
begin
  three := 'three';
end;
function bang : char;
begin
  bang := '!';
end;
begin
  p1 := local();
  p2 := 'abc';
  mark(p2);
  p3 := second('xyz');
  r.s := 'rec';
  r.s[1] := 'R';
  p4 := r.s;
  items[2].s := 'abc';
  items[2].s[3] := 'Q';
  p5 := items[2].s;
  p6 := fun();
  p7 := one() + copy(two(), 1, 2) + three();
  p8 := pos(copy(three(), 3, 1), three());
  p9 := length(one() + ' ' + three()) + 1;
  p10 := 'ok' + bang();
end.
