{ The ordinal built-ins on variables and constants: ord and chr (a round
  trip over every character, chr of an integer expression), succ and pred
  (at the edges of their types, where they wrap), upcase (letters, the
  characters around them, a character above 127), abs, sqr and odd of
  negative numbers, zero and the edges of integer and longint, inside
  expressions and conditions.
  exec: expect ords : array of integer = 65,48,0,255,66,97,1,0
  exec: expect trip : integer = 256
  exec: expect chars : array of char = 'A','z','a','[','Z','@',#200,'B','b'
  exec: expect steps : array of integer = 32767,-32768,-1,1,0,99
  exec: expect cstep : array of char = #0,#255,'b','a'
  exec: expect absv : array of integer = 7,7,0,32767,-32768,12
  exec: expect labs : array of longint = 100000,2147483647,70000
  exec: expect sqrs : array of integer = 81,81,0,32761,-7
  exec: expect lsqr : longint = 1000000
  exec: expect odds : array of integer = 1,0,1,0,1,0,1
  exec: expect folded : array of integer = 65,1,9,4,1,0,90 }
program 'ordinals';
var
  i, k, n : integer;
  l, lsqr : longint;
  c : char;
  ords : array[1..8] of integer;
  trip : integer;
  chars : array[1..9] of char;
  steps : array[1..6] of integer;
  cstep : array[1..4] of char;
  absv : array[1..6] of integer;
  labs : array[1..3] of longint;
  sqrs : array[1..5] of integer;
  odds : array[1..7] of integer;
  folded : array[1..7] of integer;
begin
  c := 'A';
  ords[1] := ord(c);
  ords[2] := ord('0');
  c := chr(0);
  ords[3] := ord(c);
  c := chr(255);
  ords[4] := ord(c);
  c := 'A';
  ords[5] := ord(c) + 1;
  k := 97;
  ords[6] := ord(chr(k));
  if ord(c) > 64 then ords[7] := 1;
  if ord(c) * 2 > 200 then ords[8] := 1;
  trip := 0;
  for i := 0 to 255 do
  begin
    c := chr(i);
    if ord(c) = i then inc(trip);
  end;
  c := 'a';
  chars[1] := upcase(c);
  c := 'z';
  chars[2] := c;
  chars[3] := 'a';
  chars[4] := upcase('[');
  chars[5] := upcase('z');
  c := '@';
  chars[6] := upcase(c);
  c := chr(200);
  chars[7] := upcase(c);
  k := 1;
  chars[8] := chr(ord('A') + k);
  chars[9] := chr(k + 97);
  k := 32766;
  steps[1] := succ(k);
  k := 32767;
  steps[2] := succ(k);
  k := 0;
  steps[3] := pred(k);
  steps[4] := succ(k);
  k := 1;
  steps[5] := pred(k);
  steps[6] := pred(100);
  c := chr(255);
  cstep[1] := succ(c);
  c := chr(0);
  cstep[2] := pred(c);
  c := 'a';
  cstep[3] := succ(c);
  cstep[4] := pred(succ(c));
  k := -7;
  absv[1] := abs(k);
  absv[2] := abs(-k);
  k := 0;
  absv[3] := abs(k);
  k := -32767;
  absv[4] := abs(k);
  k := -32768;
  absv[5] := abs(k);
  k := -5;
  absv[6] := abs(k) + abs(k - 2);
  l := -100000;
  labs[1] := abs(l);
  l := -2147483647;
  labs[2] := abs(l);
  l := 70000;
  labs[3] := abs(l);
  k := -9;
  sqrs[1] := sqr(k);
  k := 9;
  sqrs[2] := sqr(k);
  k := 0;
  sqrs[3] := sqr(k);
  k := -181;
  sqrs[4] := sqr(k);
  k := 3;
  sqrs[5] := sqr(k) - sqr(k + 1);
  l := -1000;
  lsqr := sqr(l);
  k := -9;
  if odd(k) then odds[1] := 1;
  k := -8;
  if odd(k) then odds[2] := 1;
  k := -32767;
  odds[3] := ord(odd(k));
  k := 0;
  odds[4] := ord(odd(k));
  l := 70001;
  odds[5] := ord(odd(l));
  if not odd(l + 1) then odds[6] := 0 else odds[6] := 5;
  if odd(k + 1) then odds[7] := 1;
  folded[1] := ord('A');
  folded[2] := ord(odd(-3));
  folded[3] := sqr(-3);
  folded[4] := abs(-4);
  folded[5] := ord(true) + ord(false);
  folded[6] := ord(chr(256));
  folded[7] := ord(upcase('z')) or 0;
end.
