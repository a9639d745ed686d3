{ A program that uses the hostio library definition: every routine called
  from Pascal with variables, constants, integer and real expressions and
  string literals, and a line read from hostio_uses.in.  kv passes each
  argument in the register that hostio.pas binds it to. }
program 'hostio uses';
uses hostio;
const
  pi : real = 3.14159265;
var
  title : string;
  n : integer;
  big : longint;
  c : char;
  r : real;
  line : string;
begin
  title := 'hostio from Pascal';
  hostio::writestr(title);
  hostio::writeln;
  n := -42;
  hostio::writeint(n);
  hostio::writechar(' ');
  hostio::writeint(n * 2 + 1);
  hostio::writechar(' ');
  hostio::writeint(32767);
  hostio::writeln;
  big := 100000;
  hostio::writelong(big * 3);
  hostio::writechar(' ');
  hostio::writelong(-2147483647 - 1);
  hostio::writeln;
  c := 'k';
  hostio::writechar(c);
  hostio::writechar('v');
  hostio::writeln;
  hostio::writereal(pi);
  hostio::writeln;
  r := 2.5;
  r := r * 4 + 0.5;
  hostio::writereal(r);
  hostio::writechar(' ');
  hostio::writereal(r / 3);
  hostio::writechar(' ');
  hostio::writereal(-1.5e10);
  hostio::writeln;
  hostio::readline(line, 29);
  hostio::writestr('read: ');
  hostio::writestr(line);
  hostio::writeln;
end.
