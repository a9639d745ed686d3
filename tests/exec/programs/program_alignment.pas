{ Word slots: routines with char, shortint, integer and longint locals and
  parameters, a shortint function and an array of records, whose values are
  written and read back by asm sections at the offsets kv lays out:

    mixed      locals c, i, b, l      l 0(a5), b 4(a5), i 6(a5), c 8(a5);
                                      frame 10
    small      result small, local n  n 0(a5), small 2(a5); frame 4
    params     c, var s, b, n         n 0(a5), b 3(a5), s 4(a5), c 9(a5);
                                      10 bytes popped (the one-byte
                                      arguments are words, their byte the
                                      low-order one)
    item       record c, n, l         l +0, n +4, c +6; 8 bytes, so
                                      items[k] lies at 8*(k-1)

  The globals mix bytes and words after a title of odd length; every word
  and long among them must lie at an even address.  The static check and
  the emulator's plugin check every access; the Pascal stack must end as it
  began.
  exec: expect gc : char = 'k'
  exec: expect gi : integer = -1234
  exec: expect gb : shortint = -7
  exec: expect gl : longint = 123456789
  exec: expect gn : integer = 300
  exec: expect gr : shortint = -5
  exec: expect qc : char = 'p'
  exec: expect qs : string = 'Zero'
  exec: expect qb : shortint = -3
  exec: expect qn : integer = 4321
  exec: expect rn : integer = 555
  exec: expect rl : longint = -99999
  exec: expect rc : char = 'q' }
program 'aligned';
type
  item = record
    c : char;
    n : integer;
    l : longint;
  end;
var
  gc : char;
  gi : integer;
  gb : shortint;
  gl : longint;
  gn : integer;
  gr : shortint;
  qc : char;
  qb : shortint;
  qn : integer;
  qs : string[9];
  items : array[1..3] of item;
  rc : char;
  rn : integer;
  rl : longint;

procedure mixed;
var
  c : char;
  i : integer;
  b : shortint;
  l : longint;
begin
  asm
    move.b #'k',8(a5)
    move.w #-1234,6(a5)
    move.b #-7,4(a5)
    move.l #123456789,0(a5)
    move.b 8(a5),0+gc-_comment(a4)
    move.w 6(a5),0+gi-_comment(a4)
    move.b 4(a5),0+gb-_comment(a4)
    move.l 0(a5),0+gl-_comment(a4)
  end;
end;

function small : shortint;
var
  n : integer;
begin
  asm
    move.w #300,0(a5)
    move.b #-5,2(a5)
    move.w 0(a5),0+gn-_comment(a4)
  end;
end;

procedure params(c : char; var s : string; b : shortint; n : integer);
begin
  asm
    move.b 9(a5),0+qc-_comment(a4)
    move.l 4(a5),a0
    move.b #'Z',(a0)
    move.b 3(a5),0+qb-_comment(a4)
    move.w 0(a5),0+qn-_comment(a4)
  end;
end;

begin
  asm
    move.l a6,d7
    bsr _mixed
    bsr _small
    move.b __pascal_function_result,0+gr-_comment(a4)
    move.b #'H',0+qs-_comment(a4)
    move.b #'e',1+qs-_comment(a4)
    move.b #'r',2+qs-_comment(a4)
    move.b #'o',3+qs-_comment(a4)
    clr.b 4+qs-_comment(a4)
    move.w #'p',-(a6)
    lea 0+qs-_comment(a4),a0
    move.l a0,-(a6)
    move.w #-3,-(a6)
    move.w #4321,-(a6)
    bsr _params
    move.w #2,d1
    subq.w #1,d1
    muls #8,d1
    move.w #4+items-_comment,d0
    add.w d1,d0
    move.w #555,0(a4,d0.w)
    move.l #-99999,16+items-_comment(a4)
    move.b #'q',22+items-_comment(a4)
    move.w 0(a4,d0.w),0+rn-_comment(a4)
    move.l 16+items-_comment(a4),0+rl-_comment(a4)
    move.b 22+items-_comment(a4),0+rc-_comment(a4)
    cmp.l a6,d7
    beq balanced
    clr.w 0+gn-_comment(a4)
balanced:
  end;
end.
