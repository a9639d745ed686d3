{ write and writeln with arguments of every type, each printed as other
  Pascal compilers print it: integers without padding, longints, bytes
  and shortints (a word is printed as an integer: the two share a type),
  characters (variables, elements, literals, s[i], chr, succ, pred,
  upcase, char functions), strings (variables, sized, typed constants,
  untyped constants, literals with a doubled quote, the empty literal,
  concatenations, of characters too, characters by their codes (#66,
  #72#105, an untyped constant #65), copy and concat, string functions
  with and without brackets), booleans as TRUE and FALSE (variables, elements,
  comparisons, of reals too, not, and, odd, boolean functions, string
  comparisons),
  reals as -d.dddddE+dd (variables, constants, expressions, an integer
  in a real expression), expressions of each kind, and writeln alone.
  A var parameter and locals of a procedure; an argument whose function
  writes itself (its output comes first, the field stays the argument's).
  hostio's own routines take a concatenation too. }
program 'write types';
uses hostio;
const
  k = 7;
  big = 100000;
  msg = 'const text';
  letter = #65;
  pi : real = 3.14159265;
  motto : string = 'typed';
var
  i : integer;
  w : word;
  l : longint;
  b : byte;
  sh : shortint;
  c : char;
  s : string;
  t : string[8];
  r : real;
  f : boolean;
  arr : array[1..3] of char;
  flags : array[1..2] of boolean;
function positive(x : integer) : boolean;
begin
  positive := x > 0;
end;
function initial : char;
begin
  initial := 'Q';
end;
function name : string;
begin
  name := 'kv';
end;
function twice(x : integer) : integer;
begin
  twice := x * 2;
end;
procedure show(var v : string; n : integer);
var
  local : longint;
begin
  local := n * 1000;
  writeln(v, ' ', n, ' ', local, ' ', v = 'abc');
end;
function noisy(x : integer) : integer;
begin
  write('*');
  noisy := x;
end;
begin
  i := -42; l := 100000; b := 200; sh := -5; w := 40000;
  c := 'm'; s := 'abc'; t := 'sized'; r := 2.5; f := true;
  arr[1] := 'x'; arr[2] := 'y'; flags[1] := false; flags[2] := true;
  writeln(i);
  writeln(i, ' ', l, ' ', b, ' ', sh, ' ', w, ' ', -32768, ' ', 32767, ' ', -2147483647 - 1);
  writeln(k, ' ', big, ' ', i * 2 + 1, ' ', l * 3, ' ', twice(21), ' ', abs(i), ' ', sqr(3), ' ', ord(c));
  writeln(c, arr[2], s[2], 'z', chr(65), chr(ord(c) + 1), succ(c), pred(c), upcase(c), initial, initial());
  writeln(s, ' ', t, ' ', motto, ' ', msg, ' ', 'it''s', '', ' ', name, name(), ' ', copy(s, 2, 2), ' ', concat(s, '!'));
  writeln(s + ' ' + t, '|', s + c + 'z' + s, '|', name + s, '|', length(s + 'de'));
  writeln('x' + 'y', '|', c + 'v', '|', 'a' + #33, '|', #72#105, '|', #66, letter, '|', ord(c) + 1);
  writeln(f, ' ', not f, ' ', flags[1], flags[2], ' ', i < 0, ' ', i >= 0, ' ', true, false);
  writeln(positive(3), positive(i), ' ', odd(3), odd(4), ' ', (i < 0) and (l > 0), ' ', not (i = -42));
  writeln(s = 'abc', ' ', s + 'd' = 'abcd', ' ', s < 'abb', ' ', r > 2.0, r < 1, (r > 2.0) and (r < 3.0));
  writeln(r, ' ', pi, ' ', r * 4 + 0.5, ' ', -r, ' ', 1.5e10, ' ', i * 0.5, ' ', trunc(pi), round(r));
  show(s, 70);
  writeln('[', noisy(5):4, ']', noisy(6));
  writeln;
  writeln();
  write('no line break', ' ');
  write(i);
  writeln;
  hostio::writestr(s + '-' + t);
  hostio::writeln;
end.
