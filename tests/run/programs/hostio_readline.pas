{ hostio's readline on the lines of hostio_readline.in, each echoed in
  brackets: a line, an empty line, one longer than the ten characters
  asked for (cut, and the rest of it dropped, not read as the next line),
  a CR LF line end, a last line without a line break, then the end of the
  input (an empty string, also when asked again).  A negative count reads
  a line and stores nothing. }
program 'readline';
var
  line : string[20];
  count : integer;
begin
  count := 7;
  asm
rl_loop:
    lea 0+line-_comment(a4),a0
    move.w #10,d0
    cmp.w #3,0+count-_comment(a4)
    bne.s rl_read
    moveq #-1,d0
rl_read:
    jsr hostio::readline
    move.b #'[',d0
    jsr hostio::writechar
    jsr hostio::writestr
    move.b #']',d0
    jsr hostio::writechar
    jsr hostio::writeln
    subq.w #1,0+count-_comment(a4)
    bne.s rl_loop
  end;
end.
