{ The program of unit_target_89 for the default target (Fargo II): bump
  and the initialisation routine take their sections for other targets,
  pick none of its TI-89 sections.
  exec: unit targeted.pas
  exec: expect b : integer = 21002
  exec: expect p : integer = 1
  exec: expect s : integer = 2 }
program 'targetdf';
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
