{ Routines compiled by kv, called from asm sections: entry code, frames,
  parameters (a value and a var parameter), locals, a function result, and
  the exit code that pops the parameters (the harness checks that the
  Pascal stack is balanced at the end).
  exec: expect calls : integer = 3
  exec: expect last : longint = 12345
  exec: expect doubled : integer = 42 }
program 'routines';
var
  calls : integer;
  last : longint;
  doubled : integer;

procedure count;
begin
  asm
    addq.w #1,0+calls-_comment(a4)
  end;
end;

procedure keep(x : integer; var y : longint);
var
  tmp : integer;
begin
  asm
    move.w 6(a5),d0
    ext.l d0
    add.l #12338,d0
    move.w d0,0(a5)
    move.l 2(a5),a0
    move.l d0,(a0)
  end;
end;

function twice(n : integer) : integer;
begin
  asm
    move.w 2(a5),d0
    add.w d0,d0
    move.w d0,0(a5)
  end;
end;

begin
  asm
    bsr _count
    bsr _count
    bsr _count
    move.w #7,-(a6)
    lea 0+last-_comment(a4),a0
    move.l a0,-(a6)
    bsr _keep
    move.w #21,-(a6)
    bsr _twice
    move.w __pascal_function_result,0+doubled-_comment(a4)
  end;
end.
