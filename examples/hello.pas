{ A program that prints, for running on this machine with kv-run:
      kv-run hello.pas       (Fargo II, the default)
      kv-run hello.pas -!    (TI-89)
  kv-run links the start-up module, whose hostio routines write to
  standard output; here asm sections call them. }
program 'Hello';

const
  greeting : string = 'Squares on a plain 68000:';

var
  i : integer;
  square : longint;

begin
  asm
    lea 0+greeting-_comment(a4),a0
    jsr hostio::writestr
    jsr hostio::writeln
  end;
  for i := 1 to 5 do
  begin
    square := i * i;
    asm
      move.w 0+i-_comment(a4),d0
      jsr hostio::writeint
      move.b #' ',d0
      jsr hostio::writechar
      move.l 0+square-_comment(a4),d0
      jsr hostio::writelong
      jsr hostio::writeln
    end;
  end;
end.
