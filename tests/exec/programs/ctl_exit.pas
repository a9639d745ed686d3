{ exit leaves a routine from anywhere in it (its exit code still runs: a
  function's result is stored, the parameters are removed), and leaves the
  innermost loop or case where there is one.  The routines are called from
  an asm section.
  exec: expect early : integer = 1
  exec: expect late : integer = 0
  exec: expect loops : integer = 3
  exec: expect result : integer = 42
  exec: expect mainExit : integer = 5 }
program 'exits';
var
  early, late, loops, result, mainExit, i : integer;

procedure leave(n : integer);
var
  k : integer;
begin
  for k := 1 to 10 do
  begin
    if k = n then
      early := 1;
  end;
  if n > 2 then
    exit;
  late := 1;
end;

procedure inLoop;
var
  k : integer;
begin
  loops := 0;
  for k := 1 to 10 do
  begin
    loops := loops + 1;
    if k = 3 then exit;
  end;
  loops := loops + 0;
end;

function answer(n : integer) : integer;
begin
  answer := n * 2;
  if n = 21 then exit;
  answer := 0;
end;

begin
  asm
    move.w #3,-(a6)
    bsr _leave
    bsr _inloop
    move.w #21,-(a6)
    bsr _answer
    move.w __pascal_function_result,0+result-_comment(a4)
  end;
  mainExit := 5;
  exit;
  mainExit := 6;
end.
