{ Var arguments that are parts of variables: array elements whose index
  is an expression (brackets, a sum, a product), a record field, a string
  of an array of strings; var arguments of the one-byte types and of a
  byte, which is a word here (0 - 5 wraps to 65531).
  exec: expect arr : array of integer = 1,12,3,14
  exec: expect rec : array of integer = 5,7
  exec: expect s1 : string = 'ab+'
  exec: expect n2 : string = 'y+'
  exec: expect total : longint = 100010
  exec: expect bb : byte = 65531
  exec: expect ch1 : char = 'B'
  exec: expect sh : shortint = -3 }
program 'calls_var_elements';
type
  pair = record
    a, b : integer;
  end;
var
  arr : array[1..4] of integer;
  rec : pair;
  i : integer;
  s1 : string;
  names : array[1..3] of string[5];
  total : longint;
  bb : byte;
  ch1 : char;
  sh : shortint;
  n2 : string;

procedure bump(var v : integer; by : integer);
begin
  v := v + by;
end;

procedure app(var t : string[5]);
begin
  t := t + '+';
end;

procedure appl(var t : string);
begin
  t := t + '+';
end;

function addl(a : longint; b : integer; c : byte) : longint;
begin
  addl := a + b + c;
end;

procedure bytes(var x : byte; var y : char; var z : shortint; d : shortint);
begin
  x := x - 5;
  y := y + 1;
  z := d - 1;
end;

begin
  for i := 1 to 4 do
    arr[i] := i;
  i := 2;
  bump(arr[i], 10);
  bump(arr[(i - 1) * 2 + 2], 10);
  rec.a := 7;
  rec.b := 3;
  bump(rec.b, 2);
  s1 := 'ab';
  appl(s1);
  names[1] := 'x';
  names[2] := 'y';
  names[3] := 'z';
  app(names[i]);
  n2 := names[2];
  total := addl(100000, 5, 5);
  bb := 0;
  ch1 := 'A';
  sh := 0;
  bytes(bb, ch1, sh, -2);
end.
