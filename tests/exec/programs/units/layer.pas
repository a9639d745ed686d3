{ A unit that uses another unit: its initialisation routine runs after
  that of base and sees its variable set. }
unit 'layer';

interface

uses base;

var
  layered : integer;

implementation

begin
  layered := basevalue * 2;
end.
