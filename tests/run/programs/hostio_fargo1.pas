{ On Fargo 1 library calls are written lib[routine]; the translation
  spells hostio[writelong] as hostio::writelong is.
  run: options -1 }
program 'fargo one';
begin
  asm
    move.l #-123456,d0
    jsr hostio[writelong]
    jsr hostio[writeln]
  end;
end.
