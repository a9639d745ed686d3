{ hostio from Pascal on the Fargo 1 target: the call comes from the
  target's library_call template (hostio[writelong] on Fargo 1,
  hostio::writelong elsewhere), which the translation spells
  hostio__writelong.
  run: options -1 }
program 'target fargo1';
uses hostio;
var
  total : longint;
begin
  total := -123456;
  hostio::writelong(total);
  hostio::writechar(' ');
  hostio::writestr('fargo1');
  hostio::writeln;
end.
