{ The string built-ins and characters as strings: s[i] read and written
  (index 1, the last, a run-time index, a character of an element of an
  array of strings), length (empty, full), pos (at the start, at the end,
  absent, an empty pattern, a char pattern, a function result), copy (past
  the end, count clipped, index 0 and below, count 0, the largest index
  and count), concat, characters joined to
  strings (a variable, an array element, s[i], a literal), a char assigned
  to a string and passed for a string parameter.
  exec: expect c1 : char = 'h'
  exec: expect c2 : char = 'o'
  exec: expect c3 : char = 'z'
  exec: expect w : string = 'Hellx'
  exec: expect n : array of integer = 0,5,29,1,4,0,0,2,0,3,2
  exec: expect t1 : string = 'ell'
  exec: expect t2 : string = 'lo'
  exec: expect t3 : string = ''
  exec: expect t4 : string = 'hel'
  exec: expect t5 : string = ''
  exec: expect t6 : string = 'abc'
  exec: expect t7 : string = 'hello!'
  exec: expect t8 : string = 'ab'
  exec: expect t9 : string = 'x'
  exec: expect t10 : string = 'xy'
  exec: expect t11 : string = 'yx'
  exec: expect t12 : string = 'he'
  exec: expect t13 : string = 'ello'
  exec: expect t14 : string = ''
  exec: expect m : array of integer = 5,1,0,1
  exec: expect u : string = 'q1'
  exec: expect v : string = 'lo wo' }
program 'strings_functions';
var
  s, w, e, full, u, v : string;
  a : array[1..3] of string[9];
  digits : array[1..4] of char;
  n : array[1..11] of integer;
  t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14 : string;
  m : array[1..4] of integer;
  c, c1, c2, c3 : char;
  i : integer;
function tail : string;
begin
  tail := 'world';
end;
function twice(x : string) : string;
begin
  twice := x + x;
end;
begin
  s := 'hello';
  e := '';
  full := 'abcdefghijklmnopqrstuvwxyzABC';
  c1 := s[1];
  i := 5;
  c2 := s[i];
  a[2] := 'xyz';
  c3 := a[2][3];
  w := s;
  w[1] := 'H';
  w[i] := 'x';
  n[1] := length(e);
  n[2] := length(s);
  n[3] := length(full);
  n[4] := pos('he', s);
  n[5] := pos('lo', s);
  n[6] := pos('z', s);
  n[7] := pos('', s);
  c := 'e';
  n[8] := pos(c, s);
  n[9] := pos(s, e);
  n[10] := pos('r', tail());
  n[11] := length(s + 'ab') - length(s);
  t1 := copy(s, 2, 3);
  t2 := copy(s, 4, 10);
  t3 := copy(s, 6, 1);
  t4 := copy(s, 0, 4);
  t5 := copy(s, 2, 0);
  t6 := concat('a', 'b', 'c');
  t7 := concat(s, '!');
  digits[1] := 'a';
  digits[2] := 'b';
  t8 := digits[1] + digits[2];
  c := 'x';
  t9 := c;
  t10 := c + 'y';
  t11 := 'y' + c;
  t12 := copy(s, -5, 8);
  t13 := copy(s, 2, 32767);
  t14 := copy(s, 32767, 2);
  m[1] := pos('o', s);
  m[2] := pos(s, s);
  m[3] := pos(s + 'x', s);
  m[4] := pos(copy(s, 1, 2), twice(s));
  u := 'q' + twice('1');
  u := copy(u, 1, 2);
  v := copy(s + ' ' + tail(), 4, 5);
end.
