{ A run-time exception ends the run: what the program wrote before it is
  on standard output, the exception is named on standard error, and
  kv-run's exit status is 3.
  run: status 3
  run: stderr exception 1: integer division by zero }
program 'divide';
var
  x, zero, q : integer;
begin
  x := 7;
  zero := 0;
  asm
    move.w 0+x-_comment(a4),d0
    jsr hostio::writeint
    jsr hostio::writeln
  end;
  q := x div zero;
  asm
    move.w 0+q-_comment(a4),d0
    jsr hostio::writeint
  end;
end.
