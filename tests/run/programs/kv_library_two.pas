{ Two kv libraries: one beside the program, the other in a directory of
  the compiler directory's unit path; both are compiled and linked, and
  the program mixes their results (each library keeps its own data).
  run: library numerics.pas
  run: library shelf/words.pas }
program 'two libraries';
uses hostio, numerics, words;
var
  s : string;
begin
  s := words::framed(numerics::bracket('ab'), '*');
  hostio::writestr(s);
  hostio::writeln;
  hostio::writechar(words::first(s));
  hostio::writechar(words::first(numerics::bracket('x')));
  hostio::writeln;
  hostio::writeint(numerics::gcd(48, 18) + numerics::count());
  hostio::writeln;
end.
