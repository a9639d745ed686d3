{ The unit targeted compiled with a program for the TI-89: only the code
  of the sections for that target is linked (bump adds 89, not 2; pick
  takes the TI-89 branch and the branch of WIDE, which the program
  defines, and the section of the unit's own define); the unit's
  initialisation routine takes its TI-89 section.  unit_target_default
  is the same program for the default target.
  exec: options -!
  exec: unit targeted.pas
  exec: expect b : integer = 1089
  exec: expect p : integer = 3111
  exec: expect s : integer = 89 }
program 'target89';
{$DEFINE WIDE}
uses targeted;
var
  b, p, s : integer;
begin
  b := 0;
  bump(b);
  p := pick(1);
  s := started;
end.
