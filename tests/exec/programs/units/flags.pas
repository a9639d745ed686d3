{ A unit with booleans in its interface: a variable, a function without
  parameters and one with a boolean parameter. }
unit 'flags';

interface

var
  verbose : boolean;
  ticks : integer;

function tick : boolean;
function flipped(v : boolean) : boolean;

implementation

function tick : boolean;
begin
  ticks := ticks + 1;
  tick := ticks < 3;
end;

function flipped(v : boolean) : boolean;
begin
  flipped := not v;
end;

begin
  verbose := ticks = 0;
end.
