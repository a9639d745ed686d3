{ system - the unit every program and unit uses (but itself and the
  library definitions).  kv compiles it on first use, like any unit; what
  its interface declares is known to every program without a uses clause.
  It declares types only: a global of its own would be defined in every
  program's data section. }
unit 'system';

interface

type
  { A point of the screen, in pixels. }
  tpoint = record
    x, y : integer;
  end;
  { A rectangle of the screen: its top left and bottom right corners. }
  trect = record
    topleft, bottomright : tpoint;
  end;

implementation

end.
