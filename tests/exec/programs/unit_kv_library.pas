{ A program that uses a library kv compiled, through its generated library
  definition: the arguments go on the Pascal stack, and the library's
  routine reaches its own global (its entry code sets the library's data
  base; the program's comes back after the call).
  exec: module tally.pas
  exec: expect t1 : integer = 105
  exec: expect t2 : integer = 112
  exec: expect mine : integer = 3 }
program 'ukvlib';
uses tally;
var
  t1, t2, mine : integer;
begin
  mine := 3;
  tally::count(5, t1);
  tally::count(7, t2);
end.
