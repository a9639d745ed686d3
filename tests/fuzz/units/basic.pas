{ Everything the fuzzed program uses: a constant, a record type, a
  variable, a procedure and a function. }
unit 'fz';
interface
const
  fzconst = 12;
type
  fzrec = record
    a : integer;
    b : longint;
  end;
var
  fzvar : integer;
procedure fzproc;
function fzfunc(n : integer) : integer;
implementation
procedure fzproc;
begin
  fzvar := fzvar + 1;
end;
function fzfunc(n : integer) : integer;
begin
  fzfunc := n * 2 + fzconst;
end;
end.
