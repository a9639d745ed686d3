{ Typed constants, arrays, nested records, strings and a string function. }
unit 'fz';
interface
const
  fzconst = $10;
  fzname = 'fuzz';
  fzlimit : integer = 100;
  fzmark : char = 'Z';
type
  fzinner = record
    x, y : shortint;
  end;
  fzrec = record
    a : integer;
    pos : fzinner;
    cells : array[1..4] of fzinner;
    title : string[9];
  end;
var
  fzvar : integer;
  fzlist : array[1..8] of fzrec;
  fztext : string;
procedure fzproc;
function fzfunc(n : integer) : integer;
function fzstr : string;
implementation
procedure fzproc;
begin
  fztext := fzname + '!';
end;
function fzfunc(n : integer) : integer;
begin
  fzfunc := fzlist[n and 7 + 1].cells[2].x + fzlimit;
end;
function fzstr : string;
begin
  fzstr := 'literal';
end;
end.
