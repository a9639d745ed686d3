{ The hostio routines of the start-up module, called from an asm section
  with exact register contents, each over a table: integers and longints
  at their limits, characters, strings (an empty one writes nothing), and
  reals given as fast floating point words: rounding to six digits, a
  rounding that carries into the next power of ten, the largest and
  smallest magnitudes, zero and a word whose bit 31 is clear (zero too).
  The expected output is hostio_write.out, line by line in table order. }
program 'hostio write';
const
  greeting : string = 'it''s kv-run';
  empty : string = '';
begin
  asm
    lea hw_integers(PC),a2
    moveq #7,d3
hw_integer:
    move.w (a2)+,d0
    jsr hostio::writeint
    jsr hostio::writeln
    dbra d3,hw_integer
    lea hw_longints(PC),a2
    moveq #5,d3
hw_longint:
    move.l (a2)+,d0
    jsr hostio::writelong
    jsr hostio::writeln
    dbra d3,hw_longint
    moveq #'A',d0
    jsr hostio::writechar
    moveq #' ',d0
    jsr hostio::writechar
    moveq #'~',d0
    jsr hostio::writechar
    jsr hostio::writeln
    lea 0+greeting-_comment(a4),a0
    jsr hostio::writestr
    lea 0+empty-_comment(a4),a0
    jsr hostio::writestr
    jsr hostio::writeln
    lea hw_reals(PC),a2
    moveq #14,d3
hw_real:
    move.l (a2)+,d0
    jsr hostio::writereal
    jsr hostio::writeln
    dbra d3,hw_real
    bra hw_done
hw_integers:
    dc.w 0,1,-1,9,10,32767,-32768,-1000
hw_longints:
    dc.l 0,2147483647,-2147483648,100000,-99999,65536
; 1, -2.5, 0.1, pi, 2/3, 123456.7, 9.999996, 1e18, 1e-19, -1.2345e-5,
; 99999.95, the largest, the smallest, zero, bit 31 clear
hw_reals:
    dc.l $80000041,$A00000C2,$CCCCCD3D,$C90FDB42,$AAAAAB40,$F1205A51
    dc.l $9FFFFC44,$DE0B6B7C,$EC1E4A01,$CF1D5FB0,$C34FFA51,$FFFFFF7F
    dc.l $80000000,$00000000,$7FFFFFC5
hw_done:
  end;
end.
