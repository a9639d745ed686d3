{ Var parameters passed on: a var string to another var string parameter
  and by value, a local string to a var parameter, a var integer and the
  fields of a var record to var parameters.  A record lies with its last
  field first: r reads b, a.
  exec: expect s : string = 'ab!?'
  exec: expect t : string = 'ab!?'
  exec: expect x : integer = 12
  exec: expect r : array of integer = 6,8 }
program 'calls_passing_on';
type
  pair = record
    a, b : integer;
  end;
var
  s, t : string;
  x : integer;
  r : pair;
procedure bang(var u : string);
begin
  u := u + '!';
end;
procedure ask(var u : string);
var
  mine : string;
begin
  bang(u);
  mine := u;
  bang(mine);
  u := u + '?';
end;
procedure copyto(u : string; var w : string);
begin
  w := u;
end;
procedure twice(var n : integer);
begin
  n := n * 2;
end;
procedure pass(var n : integer; var q : pair);
begin
  twice(n);
  twice(q.a);
  twice(q.b);
end;
begin
  s := 'ab';
  ask(s);
  copyto(s, t);
  x := 3;
  r.a := 4;
  r.b := 3;
  pass(x, r);
  twice(x);
end.
