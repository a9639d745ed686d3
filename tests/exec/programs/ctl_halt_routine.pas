{ halt inside a routine ends the program as a normal end, from any depth
  of calls and from inside try blocks: the Pascal stack is set back to
  where the program's end expects it.
  exec: expect before : integer = 2
  exec: expect after : integer = 0 }
program 'haltroutine';
var
  before, after : integer;

procedure stop(n : integer);
var
  k : integer;
begin
  for k := 1 to 10 do
    try
    begin
      if k = n then
        halt;
    end
    else
      after := 100;
  before := 100;
end;

procedure outer(a, b : longint);
var
  local : longint;
begin
  before := 2;
  asm
    move.w #3,-(a6)
    bsr _stop
  end;
  before := 200;
end;

begin
  before := 1;
  asm
    move.l #1,-(a6)
    move.l #2,-(a6)
    bsr _outer
  end;
  after := 1;
end.
