{ A program that uses a unit: the unit's constants, types and variables
  are the program's, its initialisation routine runs before the program,
  and the private routine that it calls is linked with it.
  exec: unit geom.pas
  exec: expect vx : integer = 12
  exec: expect vy : integer = -6
  exec: expect c : integer = 21
  exec: expect b : integer = 2
  exec: expect t : longint = 100001
  exec: expect l : integer = 250 }
program 'ugeom';
uses geom;
var
  v : tvec;
  c, b, l, vx, vy : integer;
  t : longint;
begin
  v.dx := origin.dx * scale;
  v.dy := origin.dy * scale;
  vx := v.dx;
  vy := v.dy;
  c := count;
  b := bumped;
  t := total + 1;
  l := limit;
end.
