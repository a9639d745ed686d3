{ kv compiles the program but its asm section does not assemble for a
  plain 68000 (muls.l is a 68020 instruction): the assembler's messages
  are shown and kv-run's exit status is 1.
  run: status 1
  run: stderr the assembler failed }
program 'no68020';
begin
  asm
    muls.l d1,d0
  end;
end.
