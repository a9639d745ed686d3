{ Nested routines handing the enclosing routines' variables on: an outer
  local and an outer var parameter passed as var arguments (their
  addresses through the static link), an outer string passed by value and
  compared, an outer real in a real expression, an outer boolean as a
  condition, an outer array element as an index; a nested function without
  parameters called without brackets; a nested routine's parameter of the
  same name as an outer local hides it; a deep expression of outer
  variables, array elements and the var parameter, one link load each;
  the outer's constant, typed constant and array type in the nested one.
  exec: expect got : array of integer = 7,12,5,1,1,40,4,2,3
  exec: expect half : real = 1.25
  exec: expect joined : integer = 5
  exec: expect deep : integer = 71
  exec: expect fifth : integer = 25
  exec: expect greet : integer = 2 }
program 'nested_routines_passing';
var
  got : array[1..9] of integer;
  half : real;
  joined, deep, fifth, greet : integer;

procedure incr(var z : integer; by : integer);
begin
  z := z + by;
end;

function lengthof(s : string) : integer;
begin
  lengthof := length(s);
end;

procedure outer(var count : integer);
var
  k : integer;
  name : string;
  r : real;
  flag : boolean;
  idx : array[1..3] of integer;
  table : array[1..4] of integer;
  function next : integer;
  begin
    k := k + 1;
    next := k;
  end;
  procedure work;
  begin
    incr(k, 5);
    incr(count, 2);
    got[3] := lengthof(name);
    if name = 'hello' then got[4] := 1;
    r := r / 2;
    if flag then got[5] := 1;
    got[6] := table[idx[2]];
  end;
  procedure shadow(k : integer);
  begin
    got[8] := k;
  end;
begin
  k := 2;
  count := 10;
  name := 'hello';
  r := 2.5;
  flag := true;
  idx[2] := 4;
  table[4] := 40;
  work;
  got[1] := k;
  got[2] := count;
  got[7] := k - 3;
  k := 0;
  shadow(2);
  got[9] := next + next;
  half := r;
  joined := lengthof(name);
end;

procedure pressure(var p : integer);
var
  a, b, c, d, e : integer;
  arr : array[1..3] of integer;
  procedure inner;
  begin
    deep := (a + (b * (c + (d * (e + arr[a] * p))))) + arr[b] * arr[c];
  end;
begin
  a := 1; b := 2; c := 3; d := 1; e := 1;
  arr[1] := 5; arr[2] := 6; arr[3] := 7;
  p := 2;
  inner;
end;

procedure constants;
const
  limit = 5;
  greeting : string = 'hi';
type
  small = array[1..limit] of integer;
var
  s : small;
  procedure inner;
  var
    j : integer;
  begin
    for j := 1 to limit do s[j] := j * limit;
    greet := length(greeting);
  end;
begin
  inner;
  fifth := s[limit];
end;

var
  c, q : integer;
begin
  outer(c);
  pressure(q);
  constants;
end.
