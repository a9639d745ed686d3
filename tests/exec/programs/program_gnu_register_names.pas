{ Variables and a routine named like registers of other m68k models, which
  A68k takes as labels and GNU as reads as registers: kv compiles them as
  any other names, and the translation of the execution tier renames them
  for GNU as (the instruction scc keeps its name).
  exec: expect acc : integer = 7
  exec: expect mask : longint = $12345678
  exec: expect vbr : integer = 3
  exec: expect fp0 : integer = 7
  exec: expect scc : integer = 255 }
program 'gnuregs';
var
  acc : integer;
  mask : longint;
  vbr : integer;
  fp0 : integer;
  scc : integer;

procedure tc;
begin
  asm
    addq.w #1,0+vbr-_comment(a4)
  end;
end;

begin
  asm
    move.w #7,0+acc-_comment(a4)
    move.l #$12345678,0+mask-_comment(a4)
    bsr _tc
    bsr _tc
    bsr _tc
    moveq #0,d1
    scc d1
    move.w d1,0+scc-_comment(a4)
    move.w 0+acc-_comment(a4),0+fp0-_comment(a4)
  end;
end.
