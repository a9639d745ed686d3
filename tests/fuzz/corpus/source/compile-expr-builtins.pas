{ The built-ins: inc and dec in any letter case, sizeof of built-in types
  and of declared variables as constants (the statement writes nothing),
  word of a longint. }
program 'builtins';
var
  Count, y : integer;
  s : string[9];
  l : longint;
begin
  Inc(Count);
  inc(count, 5);
  DEC(count);
  dec(count, y);
  y := sizeof(integer);
  y := sizeof(longint);
  y := sizeof(string);
  y := sizeof(s);
  y := sizeof(l) * 2 + 1;
  sizeof(count);
  l := word(l);
  l := byte(l);
end.
