{ Every hostio routine keeps d0-d7 and a0-a3 (and a4-a6, or the program
  would not end normally): each is called with a known value in every
  register, and each register that differs afterwards is written as one
  letter, d0 as a, ... d7 as h, a0 as i, ... a3 as l.  What the calls
  write: d0 = $10203040 is 12352 as an integer, 270544960 as a longint,
  '@' as a character, a real with bit 31 clear (zero); a0 names the
  string 'x'; readline reads the empty input. }
program 'registers';
var
  buffer : string[8];
  saved : array[0..11] of longint;
  wanted : array[0..11] of longint;
begin
  asm
    bsr rg_set
    jsr hostio::writeint
    bsr rg_check
    bsr rg_set
    jsr hostio::writelong
    bsr rg_check
    bsr rg_set
    jsr hostio::writechar
    bsr rg_check
    bsr rg_set
    jsr hostio::writestr
    bsr rg_check
    bsr rg_set
    jsr hostio::writeln
    bsr rg_check
    bsr rg_set
    jsr hostio::writereal
    bsr rg_check
    bsr rg_set
    jsr hostio::readline
    bsr rg_check
    jsr hostio::writeln
    bra rg_done
rg_set:
    move.l #$10203040,d0
    move.l #$11111111,d1
    move.l #$22222222,d2
    move.l #$33333333,d3
    move.l #$44444444,d4
    move.l #$55555555,d5
    move.l #$66666666,d6
    move.l #$77777777,d7
    lea 0+buffer-_comment(a4),a0
    move.b #'x',(a0)
    clr.b 1(a0)
    move.l #$a1a1a1a0,a1
    move.l #$a2a2a2a2,a2
    move.l #$a3a3a3a4,a3
    rts
rg_check:
    movem.l d0-d7/a0-a3,0+saved-_comment(a4)
    bsr rg_set
    movem.l d0-d7/a0-a3,0+wanted-_comment(a4)
    lea 0+saved-_comment(a4),a1
    lea 0+wanted-_comment(a4),a2
    moveq #0,d1
rg_compare:
    cmpm.l (a1)+,(a2)+
    beq.s rg_same
    moveq #'a',d0
    add.b d1,d0
    jsr hostio::writechar
rg_same:
    addq.w #1,d1
    cmp.w #12,d1
    bne.s rg_compare
    rts
rg_done:
  end;
end.
