{ The last declared character of a string[6] (an even size, whose storage
  holds 8 bytes) read and written with a constant index in every place a
  string[6] is declared: a variable, a type alias, a record field, an
  element of an array (both index forms), a value and a var parameter.
  exec: expect p1 : string = 'abcdeZ'
  exec: expect p2 : string = 'uvwxyQ'
  exec: expect p3 : string = 'recorR'
  exec: expect p4 : string = 'arrayA'
  exec: expect p5 : string = 'arrayB'
  exec: expect p6 : string = 'f6'
  exec: expect p7 : string = 'varpaV'
  exec: expect p8 : integer = 6 }
program 'strings_declared_size';
type
  s6 = string[6];
  item = record
    n : integer;
    t : string[6];
  end;
var
  s : string[6];
  u : s6;
  r : item;
  a : array[1..3] of string[6];
  p1, p2, p3, p4, p5, p6, p7 : string;
  p8 : integer;
  c : char;
function last(x : string[6]) : char;
begin
  last := x[6];
end;
procedure mark(var y : s6);
begin
  y[6] := 'V';
end;
begin
  s := 'abcdef';
  s[6] := 'Z';
  p1 := s;
  u := 'uvwxyz';
  u[6] := 'Q';
  p2 := u;
  r.t := 'record';
  r.t[6] := 'R';
  p3 := r.t;
  a[2] := 'arrays';
  a[2][6] := 'A';
  p4 := a[2];
  a[3] := 'arrayz';
  a[3, 6] := 'B';
  p5 := a[3];
  c := last('abcdef');
  p6 := c + '6';
  u := 'varpar';
  mark(u);
  p7 := u;
  p8 := length(s);
end.
