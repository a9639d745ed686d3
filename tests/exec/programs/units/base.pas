{ The unit below layer: its initialisation routine runs first. }
unit 'base';

interface

var
  basevalue : integer;

implementation

begin
  basevalue := 7;
end.
