{ A program that uses a library compiled by kv, whose source lies beside
  it: kv-run compiles the library with the program's options and links it,
  and the library's arithmetic, string and function results are printed.
  run: library numerics.pas
  run: options -1 -2 -+ -! }
program 'kv library';
uses hostio, numerics;
var
  q, r : longint;
  s : string;
begin
  hostio::writeint(numerics::gcd(1071, 462));
  hostio::writeln;
  hostio::writelong(numerics::power(3, 15));
  hostio::writeln;
  numerics::split(123456, q, r);
  hostio::writelong(q);
  hostio::writechar(' ');
  hostio::writelong(r);
  hostio::writeln;
  s := numerics::bracket('kv') + '!';
  hostio::writestr(s);
  hostio::writeln;
  hostio::writeint(numerics::count() * 10 + numerics::gcd(12, 18));
  hostio::writeln;
end.
