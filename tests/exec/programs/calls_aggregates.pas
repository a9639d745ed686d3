{ Records and arrays passed by value (a copy: the callee's changes stay
  in the callee) and by var; reals (set from typed constants) passed and
  returned as copies of their four bytes; synonyms with reordered
  arguments.  A record lies in memory with its last field first: rec
  reads c, b, a.
  exec: expect seen : integer = 30
  exec: expect rec : array of integer = 3,2,1
  exec: expect changed : array of integer = 13,2,11
  exec: expect arr : array of integer = 5,6,7,8
  exec: expect arrsum : integer = 26
  exec: expect arrout : array of integer = 5,60,7,8
  exec: expect r1 : real = 2.5
  exec: expect r2 : real = 2.5
  exec: expect r3 : real = 2.5
  exec: expect r4 : real = -0.75
  exec: expect syn : array of integer = 6,5,1
  exec: expect synfun : integer = 64 }
program 'calls_aggregates';
const
  half5 : real = 2.5;
  negative : real = -0.75;
type
  triple = record
    a, b, c : integer;
  end;
  quad = array[1..4] of integer;
var
  rec, changed : triple;
  arr, arrout : quad;
  seen, arrsum, synfun : integer;
  r1, r2, r3, r4 : real;
  syn : array[1..3] of integer;

procedure look(t : triple);
begin
  seen := t.a * 10 + t.b * 10 + t.c;
  seen := t.a + t.b + t.c;
  t.a := 99;
  seen := seen * 5;
end;

procedure change(var t : triple);
begin
  t.a := t.a + 10;
  t.c := t.c + 10;
end;

function sum(q : quad) : integer;
begin
  sum := q[1] + q[2] + q[3] + q[4];
  q[1] := 0;
end;

procedure setsecond(var q : quad; v : integer);
begin
  q[2] := v;
end;

procedure copyreal(x : real; var y : real);
begin
  y := x;
end;

function realid(x : real) : real;
begin
  realid := x;
end;

procedure store3(x, y, z : integer);
begin
  syn[1] := x;
  syn[2] := y;
  syn[3] := z;
end;

function power(base, exp : integer) : integer;
begin
  power := base * base * base;
  power := power * exp;
end;

procedure swapped(a, b : integer);
synonym 'store3(b, a, 1)';

function cube4(e, b : integer) : integer;
synonym 'power(b, e)';

begin
  rec.a := 1;
  rec.b := 2;
  rec.c := 3;
  look(rec);
  changed := rec;
  change(changed);
  arr[1] := 5;
  arr[2] := 6;
  arr[3] := 7;
  arr[4] := 8;
  arrsum := sum(arr);
  arrout := arr;
  setsecond(arrout, 60);
  r1 := half5;
  copyreal(r1, r2);
  r3 := realid(r2);
  r4 := negative;
  r4 := realid(realid(r4));
  swapped(5, 6);
  synfun := cube4(1, 4);
end.
