{ args: --quiet output-long-quiet.pas --output=gen.asm -! }
{ The long options stand anywhere on the line; the option string stays the
  second positional argument (-! selects the TI-89).  --quiet shows no
  screen and, as the compile succeeds, writes nothing at all. }
program 'quiet';
begin
end.
