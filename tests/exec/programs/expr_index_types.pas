{ An index is an integer expression of its own, whatever the statement
  around it: computed at 16 bits, its operands those an integer target
  allows (byte, integer, word, char, shortint, each widened by its type),
  into char, shortint, byte and longint targets and in a target's own
  index list; the element is loaded for the target as usual.  A shortint
  widens into a longint with its sign.
  exec: expect c1 : char = 'h'
  exec: expect c2 : char = 'c'
  exec: expect c3 : char = 'b'
  exec: expect c4 : char = 'j'
  exec: expect c5 : char = 'Z'
  exec: expect c6 : char = 'e'
  exec: expect s1 : shortint = -3
  exec: expect s2 : shortint = 100
  exec: expect b1 : byte = 200
  exec: expect l1 : longint = -400000
  exec: expect l2 : longint = 77
  exec: expect l3 : longint = -2
  exec: expect w1 : integer = -300
  exec: expect cs : array of char = 'a','b','c','d','e','f','g','h','i','j','k','l'
  exec: expect ls : longint = -85
  exec: expect ls2 : longint = -84
  exec: expect ls3 : longint = -85000
  exec: expect ls4 : longint = 100085
  exec: expect ls5 : longint = 127
  exec: expect ls6 : longint = -128 }
program 'indextypes';
var
  i, w1 : integer;
  wd : word;
  b, b1 : byte;
  c, c1, c2, c3, c4, c5, c6 : char;
  s, s1, s2, smax, smin : shortint;
  l1, l2, l3, ls, ls2, ls3, ls4, ls5, ls6, lbig : longint;
  cs : array[0..11] of char;
  neg : array[-4..3] of shortint;
  ws : array[1..3] of byte;
  lt : array[-2..1] of longint;
  big : array[0..299] of char;
  iw : array[0..2] of integer;
begin
  cs[0] := 'a'; cs[1] := 'b'; cs[2] := 'c'; cs[3] := 'd'; cs[4] := 'e';
  cs[5] := 'f'; cs[6] := 'g'; cs[7] := 'h'; cs[8] := 'i'; cs[9] := 'j';
  cs[10] := 'x'; cs[11] := 'y';
  neg[-4] := -3; neg[-3] := 'd'; neg[0] := 9;
  ws[1] := 5; ws[2] := 200; ws[3] := 7;
  lt[-2] := -400000; lt[-1] := 77; lt[0] := -2; lt[1] := 5;
  big[4] := 'Q'; big[260] := 'Z';
  iw[0] := 10; iw[1] := -300; iw[2] := 30;
  i := 7;
  wd := 2;
  b := 1;
  c := 9;
  s := -2;
  { char targets: an integer, a word, a byte, a char, a shortint index }
  c1 := cs[i];
  c2 := cs[wd];
  c3 := cs[b];
  c4 := cs[c];
  c6 := cs[s + 6];
  { 260 at 16 bits, not its low byte 4 }
  i := 260;
  c5 := big[i];
  { a shortint target: a negative shortint index, a char index }
  s1 := neg[s - 2];
  c := 1;
  s2 := neg[c - 4];
  { a byte target with a shortint index }
  s := 2;
  b1 := ws[s];
  { longint targets: shortint, char and byte indices into negative bounds }
  s := -2;
  l1 := lt[s];
  c := 1;
  l2 := lt[c - 2];
  b := 0;
  l3 := lt[b];
  { an integer target with a char index }
  c := 1;
  w1 := iw[c];
  { a target's own index list: a char and a shortint index }
  c := 10;
  cs[c] := 'k';
  s := 11;
  cs[s] := 'l';
  { shortint into longint: the sign extended }
  s := -85;
  ls := s;
  ls2 := s + 1;
  ls3 := s * 1000;
  lbig := 100000;
  ls4 := lbig - s;
  smax := 127;
  smin := -128;
  ls5 := smax;
  ls6 := smin;
end.
