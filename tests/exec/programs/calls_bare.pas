{ Functions without parameters called without brackets: in assignments,
  inside expressions (twice in one, in evaluation order), in if and while
  conditions (a boolean one as the whole condition), as an argument, as a
  for limit and a case selector, real, longint and string ones; in a function's
  own body its bare name is its result variable on both sides of := (with
  brackets it calls itself).
  exec: expect got : array of integer = 10,50,4,9,1
  exec: expect loops : integer = 1
  exec: expect own : integer = 12
  exec: expect depth : integer = 3
  exec: expect calls : integer = 8
  exec: expect summed : integer = 6
  exec: expect chosen : integer = 1
  exec: expect r : real = 1.5
  exec: expect l : longint = 100001
  exec: expect s : string = 'hi!'
  exec: expect t : string = 'hi' }
program 'barecalls';
var
  count, calls, depth, loops, own, summed, chosen, i : integer;
  got : array[1..5] of integer;
  r : real;
  l : longint;
  s, t : string;

function next : integer;
begin
  count := count + 1;
  calls := calls + 1;
  next := count * 10;
end;

function more : boolean;
begin
  calls := calls + 1;
  more := count < 6;
end;

function twice(v : integer) : integer;
begin
  twice := v * 2;
end;

function acc : integer;
begin
  acc := 5;
  acc := acc + 1;
  acc := acc * 2;
end;

function half : real;
begin
  half := 0.5;
end;

function big : longint;
begin
  big := 100000;
end;

function greet : string;
begin
  greet := 'hi';
end;

function three : integer;
begin
  three := 3;
end;

function down : integer;
begin
  depth := depth + 1;
  if depth < 3 then down := down() else down := 0;
end;

begin
  count := 0;
  calls := 0;
  got[1] := next;
  got[2] := next + next;
  if next > 35 then got[3] := count;
  got[4] := twice(next) div 10 - 1;
  loops := 0;
  while more do
  begin
    inc(loops);
    got[5] := next div 60;
  end;
  own := acc;
  depth := 0;
  got[5] := got[5] + down;
  summed := 0;
  for i := 1 to three do summed := summed + i;
  case three of
    3: chosen := 1;
  end;
  r := half + half * 2.0;
  if big > 99999 then l := big + 1;
  t := greet;
  s := greet + '!';
end.
