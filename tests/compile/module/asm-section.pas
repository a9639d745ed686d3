{ An assembler routine's asm section is its body; an asm section inside a
  body is copied in place. }
program 'a';
procedure raw;
assembler;
asm
loop:
  move.w d0,d1
END;
  dbra d0,loop
end;
procedure later;
begin
  asm
    nop
  end;
end;
begin
  asm
    moveq #1,d0
  end;
end.
