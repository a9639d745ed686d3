{ A unit with a private routine helper of its own, reached from an
  assembler block too, and the exported routine twofold. }
unit 'privtwo';
interface
var
  reached : integer;
function two(x : integer) : integer;
function twofold(x : integer) : integer;
implementation
function helper(x : integer) : integer;
begin
  helper := x + 100;
end;

function twofold(x : integer) : integer;
begin
  twofold := x * 2;
end;

function two(x : integer) : integer;
begin
  two := helper(x);
end;

procedure mark;
begin
  reached := reached + 1;
end;

begin
  reached := 40;
  asm
    bsr _mark
  end;
end.
