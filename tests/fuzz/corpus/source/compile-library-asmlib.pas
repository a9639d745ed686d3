library asmlib;
{ The lines of an asm section are assembler lines for the read-through
  too: their brackets are not counted, so the "(" of the comment neither
  swallows routine b nor keeps the compilation from ending. }
procedure a;
export;
assembler;
asm
  rts ; return (early
end;
procedure b;
export;
begin
end;
end.
