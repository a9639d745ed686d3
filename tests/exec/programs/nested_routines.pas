{ Nested routines: a routine declared inside another reaches the enclosing
  routines' parameters and locals through the static link, the address of
  the enclosing frame that every call passes after the arguments.
  - outer locals and parameters of every size read and written (integer,
    longint, char, string, a var parameter, an array element, a record
    field), and the outer's own locals intact after the helper returns;
  - two levels deep: the innermost routine writes the outermost's local
    and calls a routine nested in the outermost (its link two links up);
  - recursion of the outer routine while a nested one is active: every
    activation's helper sees its own activation's locals;
  - a nested function returning a value, called in an expression;
  - siblings calling each other, a nested routine calling itself;
  - a nested routine inside a function, assigning the function's result;
  - a local of the outer declared after the nested routine;
  - two outer routines, each with a helper of the same name.
  exec: expect i1 : integer = 52
  exec: expect l1 : longint = 300007
  exec: expect c1 : char = 'y'
  exec: expect s1len : integer = 9
  exec: expect v1 : integer = 84
  exec: expect keep : integer = 1234
  exec: expect deep : integer = 311
  exec: expect rec : longint = 4321
  exec: expect sq : integer = 54
  exec: expect sib : integer = 10
  exec: expect fact : longint = 720
  exec: expect fres : integer = 63
  exec: expect late : integer = 9
  exec: expect h1 : integer = 11
  exec: expect h2 : integer = 22
  exec: expect arr : integer = 70
  exec: expect fld : integer = 8 }
program 'nested_routines';
type
  pair = record
    a, b : integer;
  end;
var
  i1, s1len, v1, keep, deep, sq, sib, fres, late, h1, h2, arr, fld : integer;
  l1, rec, fact : longint;
  c1 : char;
  s1 : string;

procedure values(n : integer; big : longint; var v : integer);
var
  k : integer;
  lg : longint;
  ch : char;
  st : string;
  procedure helper(step : integer);
  begin
    k := k + n + step;
    lg := lg + big;
    ch := 'y';
    st := st + 'def';
    v := v + k;
  end;
begin
  k := 10;
  lg := 7;
  ch := 'x';
  st := 'abc';
  helper(2);
  keep := 1234;
  helper(0);
  i1 := k;
  l1 := lg;
  c1 := ch;
  s1 := st;
end;

procedure twolevels;
var
  top : integer;
  procedure bump(by : integer);
  begin
    top := top + by;
  end;
  procedure middle;
  var
    mid : integer;
    procedure inner;
    begin
      top := top + mid;
      mid := mid + 1;
      bump(100);
    end;
  begin
    mid := 10;
    inner;
    inner;
    top := top + mid;
  end;
begin
  top := 78;
  middle;
  deep := top;
end;

{ Each activation of digits keeps its own d; add, running while a deeper
  activation is under way, reads its own activation's d. }
procedure digits(n : integer; var total : longint);
var
  d : integer;
  procedure add;
  begin
    total := total * 10 + d;
    if n > 1 then digits(n - 1, total);
    total := total + d - d;
  end;
begin
  d := n;
  add;
end;

procedure functions;
var
  base : integer;
  function twice(x : integer) : integer;
  begin
    twice := x * 2 + base;
  end;
begin
  base := 4;
  sq := twice(3) + twice(20);
end;

procedure siblings;
var
  count : integer;
  procedure ping(n : integer); forward;
  procedure pong(n : integer);
  begin
    count := count + 1;
    if n > 0 then ping(n - 1);
  end;
  procedure ping(n : integer);
  begin
    count := count + 1;
    if n > 0 then pong(n - 1);
  end;
  function f(n : integer) : longint;
  begin
    if n <= 1 then f := 1 else f := n * f(n - 1);
  end;
begin
  count := 0;
  ping(9);
  sib := count;
  fact := f(6);
end;

function withresult(x : integer) : integer;
var
  acc : integer;
  procedure put;
  begin
    acc := acc + x;
    withresult := acc;
  end;
begin
  acc := 3;
  put;
  put;
  put;
end;

procedure declaredafter;
  procedure setlate;
  begin
    late := 9;
  end;
var
  after : integer;
begin
  after := 5;
  setlate;
  late := late + after - 5;
end;

procedure first;
var
  x : integer;
  procedure helper;
  begin
    x := 11;
  end;
begin
  helper;
  h1 := x;
end;

procedure second;
var
  y : integer;
  procedure helper;
  begin
    y := 22;
  end;
begin
  helper;
  h2 := y;
end;

procedure aggregates(var p : pair);
var
  a : array[1..5] of integer;
  q : pair;
  i : integer;
  procedure fill;
  var
    j : integer;
  begin
    for j := 1 to 5 do
      a[j] := j * 10;
    i := 3;
    a[i] := a[i] + a[i + 1];
    q.a := 3;
    q.b := 5;
    p.b := q.a + q.b;
  end;
begin
  fill;
  arr := a[3];
  fld := p.b;
end;

var
  pr : pair;
begin
  v1 := 0;
  values(20, 150000, v1);
  s1len := length(s1);
  twolevels;
  rec := 0;
  digits(4, rec);
  functions;
  siblings;
  fres := withresult(20);
  declaredafter;
  first;
  second;
  aggregates(pr);
end.
