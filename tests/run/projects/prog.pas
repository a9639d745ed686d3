{ The program of either project: writes scaled(4) of its own mathu: 41 in one, 42 in two. }
program 'prog';
uses hostio, mathu;
var
  n : integer;
begin
  n := scaled(4);
  hostio::writeint(n);
  hostio::writeln;
end.
