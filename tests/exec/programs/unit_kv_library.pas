{ A program that uses a library kv compiled, through its generated library
  definition: the arguments go on the Pascal stack, and the library's
  routine reaches its own global (its entry code sets the library's data
  base; the program's comes back after the call), and its functions'
  results reach the program, also inside expressions with registers busy.
  exec: module tally.pas
  exec: expect t1 : integer = 105
  exec: expect t2 : integer = 112
  exec: expect mine : integer = 3
  exec: expect t3 : integer = 354
  exec: expect ch : char = 'd'
  exec: expect big : longint = 71016 }
program 'ukvlib';
uses tally;
var
  t1, t2, t3, mine : integer;
  ch : char;
  big : longint;
begin
  mine := 3;
  tally::count(5, t1);
  tally::count(7, t2);
  t3 := mine * 100 + tally::twice(21);
  ch := tally::letter('d');
  big := tally::wide(2);
end.
