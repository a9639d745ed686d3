{ An assembler routine's asm section is its body; an asm section inside a
  body is copied in place.  A section ends at its "end" in any letter case,
  also at the end of its last line, and that end is never copied (the
  assembler would stop reading there). }
program 'a';
procedure raw;
assembler;
asm
loop:
  move.w d0,d1
  dbra d0,loop
END;
procedure later;
begin
  asm
    nop
  End
end;
procedure oneline;
begin
  asm moveq #2,d1 end;
end;
begin
  asm
    moveq #1,d0
  end;
end.
