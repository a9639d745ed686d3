{ The library's source changed since kv wrote its library definition (scale
  now takes and gives a longint): kv-run compiles the library, which
  writes the new definition, and compiles the program again against it,
  so the call passes and reads a longint.
  run: library scaler.pas
  run: update scaler.pas scaler_new.pas }
program 'changed';
uses hostio, scaler;
var
  big : longint;
begin
  big := scaler::scale(7) + 1;
  hostio::writelong(big);
  hostio::writeln;
  hostio::writelong(scaler::scale(30000));
  hostio::writeln;
end.
