{ A unit with constants, a record type, variables and routines: the
  initialisation routine sets the variables and calls a private routine of
  the implementation part, which only the unit's own code can reach. }
unit 'geom';

interface

const
  scale = 3;
  limit : integer = 250;

type
  tvec = record
    dx, dy : integer;
  end;

var
  origin : tvec;
  count : integer;
  total : longint;
  bumped : integer;

procedure unusedhere;

implementation

procedure bump;
begin
  bumped := bumped + 1;
  count := count + scale;
end;

procedure unusedhere;
begin
  bumped := 99;
end;

begin
  origin.dx := 4;
  origin.dy := -2;
  count := scale * 5;
  total := 100000;
  asm
    bsr _bump
    bsr _bump
  end;
end.
