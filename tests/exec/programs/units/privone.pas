{ A unit with a private routine helper, called by its exported routine
  and by its initialisation routine, and a private routine named like the
  exported routine of the unit privtwo. }
unit 'privone';
interface
var
  oneinit : integer;
function one(x : integer) : integer;
implementation
function helper(x : integer) : integer;
begin
  helper := x + 1;
end;

function twofold(x : integer) : integer;
begin
  twofold := x * 3;
end;

function one(x : integer) : integer;
begin
  one := helper(x) + twofold(x);
end;

begin
  oneinit := helper(10);
end.
