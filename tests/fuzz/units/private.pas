{ Routines of the implementation part that the program cannot name but the
  unit's own routines call, so that linking copies them too. }
unit 'fz';
interface
const
  fzconst = 3;
type
  fzrec = record
    a : integer;
  end;
var
  fzvar : integer;
procedure fzproc;
function fzfunc(n : integer) : integer;
implementation
var
  hidden : longint;
procedure helper(k : integer);
begin
  hidden := hidden + k;
end;
function twice(n : integer) : integer;
begin
  twice := n + n;
end;
procedure fzproc;
begin
  helper(fzvar);
end;
function fzfunc(n : integer) : integer;
begin
  fzfunc := twice(n);
end;
end.
