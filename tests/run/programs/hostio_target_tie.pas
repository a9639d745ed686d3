{ hostio from Pascal on the generic kernel frame target: the call comes from the
  target's library_call template (hostio[writelong] on Fargo 1,
  hostio::writelong elsewhere), which the translation spells
  hostio__writelong.
  run: options -T }
program 'target tie';
uses hostio;
var
  total : longint;
begin
  total := -123456;
  hostio::writelong(total);
  hostio::writechar(' ');
  hostio::writestr('tie');
  hostio::writeln;
end.
