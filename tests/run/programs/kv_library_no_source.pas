{ The source of a library that kv compiled is gone (its generated library
  definition stays): kv-run says which library it could not find and
  where it looked, and runs nothing.
  run: library numerics.pas
  run: remove numerics.pas
  run: status 1
  run: stderr the library numerics is not found
  run: stderr generated its library definition }
program 'no source';
uses hostio, numerics;
begin
  hostio::writeint(numerics::gcd(4, 6));
  hostio::writeln;
end.
