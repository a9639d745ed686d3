{ A program that prints, for running on this machine with kv-run:
      kv-run hello.pas       (Fargo II, the default)
      kv-run hello.pas -!    (TI-89)
  hostio is the library definition of standard input and output; its
  routines live in the start-up module that kv-run links with the
  program, so this program runs on the PC only. }
program 'Hello';

uses hostio;

var
  i : integer;
  square : longint;

begin
  hostio::writestr('Squares on a plain 68000:');
  hostio::writeln;
  for i := 1 to 5 do
  begin
    square := i * i;
    hostio::writeint(i);
    hostio::writechar(' ');
    hostio::writelong(square);
    hostio::writeln;
  end;
end.
