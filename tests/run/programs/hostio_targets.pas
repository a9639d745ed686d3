{ hostio from Pascal on every target: the calls come from each target's
  library_call template (hostio[writelong] on Fargo 1, hostio::writelong
  elsewhere), which the translation spells hostio__writelong.
  run: options -1 -2 -+ -! -T }
program 'targets';
uses hostio;
var
  total : longint;
begin
  total := -123456;
  hostio::writelong(total);
  hostio::writechar(' ');
  hostio::writestr('on every target');
  hostio::writeln;
end.
