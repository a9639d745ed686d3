{ A test program that writes to standard output through hostio, text that
  even holds the report's own mark KVX1: the harness still finds the
  start-up module's report after it and checks the values.
  exec: expect done : integer = 3 }
program 'hostio report';
const
  mark : string = 'KVX1 is no report';
var
  done : integer;
begin
  asm
    lea 0+mark-_comment(a4),a0
    jsr hostio::writestr
    jsr hostio::writeln
    move.w #12345,d0
    jsr hostio::writeint
  end;
  done := 3;
end.
