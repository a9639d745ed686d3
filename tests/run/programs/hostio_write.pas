{ The hostio routines of the start-up module, called from an asm section
  with exact register contents: integers and longints at their limits, characters, strings
  (an empty one writes nothing), and reals given as fast floating point
  words: rounding to six digits, a rounding that carries into the next
  power of ten, the largest and smallest magnitudes, zero and a word whose
  bit 31 is clear (zero too).  The expected output is hostio_write.out. }
program 'hostio write';
const
  greeting : string = 'it''s kv-run';
  empty : string = '';
begin
  asm
    move.w #0,d0
    jsr hostio::writeint
    jsr hostio::writeln
    move.w #1,d0
    jsr hostio::writeint
    jsr hostio::writeln
    move.w #-1,d0
    jsr hostio::writeint
    jsr hostio::writeln
    move.w #9,d0
    jsr hostio::writeint
    jsr hostio::writeln
    move.w #10,d0
    jsr hostio::writeint
    jsr hostio::writeln
    move.w #32767,d0
    jsr hostio::writeint
    jsr hostio::writeln
    move.w #-32768,d0
    jsr hostio::writeint
    jsr hostio::writeln
    move.w #-1000,d0
    jsr hostio::writeint
    jsr hostio::writeln
    move.l #0,d0
    jsr hostio::writelong
    jsr hostio::writeln
    move.l #2147483647,d0
    jsr hostio::writelong
    jsr hostio::writeln
    move.l #-2147483648,d0
    jsr hostio::writelong
    jsr hostio::writeln
    move.l #100000,d0
    jsr hostio::writelong
    jsr hostio::writeln
    move.l #-99999,d0
    jsr hostio::writelong
    jsr hostio::writeln
    move.l #65536,d0
    jsr hostio::writelong
    jsr hostio::writeln
    moveq #65,d0
    jsr hostio::writechar
    moveq #32,d0
    jsr hostio::writechar
    moveq #126,d0
    jsr hostio::writechar
    jsr hostio::writeln
    lea 0+greeting-_comment(a4),a0
    jsr hostio::writestr
    lea 0+empty-_comment(a4),a0
    jsr hostio::writestr
    jsr hostio::writeln
    move.l #$80000041,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$A00000C2,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$CCCCCD3D,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$C90FDB42,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$AAAAAB40,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$F1205A51,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$9FFFFC44,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$DE0B6B7C,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$EC1E4A01,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$CF1D5FB0,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$C34FFA51,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$FFFFFF7F,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$80000000,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$00000000,d0
    jsr hostio::writereal
    jsr hostio::writeln
    move.l #$7FFFFFC5,d0
    jsr hostio::writereal
    jsr hostio::writeln
  end;
end.
