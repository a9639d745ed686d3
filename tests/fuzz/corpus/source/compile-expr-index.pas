{ An index is an integer expression whatever the statement around it: a
  char target with an integer, word, shortint and byte index, a shortint
  target with a char index, a longint target with a shortint index, and a
  target's own index list; a shortint widened into a longint. }
program 'index';
var
  i : integer;
  w : word;
  b : byte;
  c, ch : char;
  s, sh : shortint;
  l : longint;
  cs : array[0..9] of char;
  ss : array[1..4] of shortint;
  t : array[0..3] of longint;
begin
  ch := cs[i];
  ch := cs[w];
  ch := cs[s];
  ch := cs[b];
  sh := ss[c];
  l := t[s];
  cs[i] := ch;
  l := s;
end.
