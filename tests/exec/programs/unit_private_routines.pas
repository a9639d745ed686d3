{ Two units each have a private routine helper, and the program declares
  a routine helper of its own: each call reaches its own routine.  The
  private twofold of privone does not clash with the exported twofold of
  privtwo, which the program calls.
  exec: unit privone.pas
  exec: unit privtwo.pas
  exec: expect a : integer = 9
  exec: expect b : integer = 105
  exec: expect h : integer = 35
  exec: expect t : integer = 14
  exec: expect i : integer = 11
  exec: expect r : integer = 41 }
program 'uprivate';
uses privone, privtwo;
var
  a, b, h, t, i, r : integer;

function helper(x : integer) : integer;
begin
  helper := x * 7;
end;

begin
  a := one(2);
  b := two(5);
  h := helper(5);
  t := twofold(7);
  i := oneinit;
  r := reached;
end.
