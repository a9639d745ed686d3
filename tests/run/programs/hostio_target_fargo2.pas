{ hostio from Pascal on the Fargo II target: the call comes from the
  target's library_call template (hostio[writelong] on Fargo 1,
  hostio::writelong elsewhere), which the translation spells
  hostio__writelong.
  run: options -2 }
program 'target fargo2';
uses hostio;
var
  total : longint;
begin
  total := -123456;
  hostio::writelong(total);
  hostio::writechar(' ');
  hostio::writestr('fargo2');
  hostio::writeln;
end.
