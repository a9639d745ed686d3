{ A program that prints, for running on this machine with kv-run:
      kv-run hello.pas       (Fargo II, the default)
      kv-run hello.pas -!    (TI-89)
  kv-run links the start-up module of the PC run, whose hostio routines
  write to standard output; here an asm section calls them. }
program 'Hello';

const
  greeting : string = 'Hello from a plain 68000';

var
  side : integer;
  area : longint;

begin
  side := 12;
  area := side * side * 1000;
  asm
    lea 0+greeting-_comment(a4),a0
    jsr hostio::writestr
    jsr hostio::writeln
    move.w 0+side-_comment(a4),d0
    jsr hostio::writeint
    move.b #' ',d0
    jsr hostio::writechar
    move.l 0+area-_comment(a4),d0
    jsr hostio::writelong
    jsr hostio::writeln
  end;
end.
