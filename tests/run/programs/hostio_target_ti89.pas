{ hostio from Pascal on the TI-89 target: the call comes from the
  target's library_call template (hostio[writelong] on Fargo 1,
  hostio::writelong elsewhere), which the translation spells
  hostio__writelong.
  run: options -! }
program 'target ti89';
uses hostio;
var
  total : longint;
begin
  total := -123456;
  hostio::writelong(total);
  hostio::writechar(' ');
  hostio::writestr('ti89');
  hostio::writeln;
end.
