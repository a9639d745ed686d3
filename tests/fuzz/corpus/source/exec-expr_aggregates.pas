{ Records and arrays as a whole: a copy of their bytes into a variable of
  the same type, also an element of an array of records (a computed
  index) into another.
  exec: expect q : array of integer = 5,6,7
  exec: expect v : integer = 9
  exec: expect w : integer = 4 }
program 'aggregates';
type
  point = record
    x : integer;
    y : integer;
  end;
var
  pts : array[1..3] of point;
  a, q : array[1..3] of integer;
  p1, p2 : point;
  v, w, i : integer;
begin
  a[1] := 5; a[2] := 6; a[3] := 7;
  q := a;
  p2.x := 9;
  p2.y := 4;
  p1 := p2;
  i := 2;
  pts[i] := p1;
  pts[3] := pts[i];
  v := pts[3].x;
  w := pts[i + 1].y;
end.
