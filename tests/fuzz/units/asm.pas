{ Routine bodies written in assembly, a forward declaration and an
  initialisation part. }
unit 'fz';
interface
const
  fzconst = -1;
type
  fzrec = record
    a : integer;
  end;
var
  fzvar : integer;
procedure fzproc;
function fzfunc(n : integer) : integer;
implementation
procedure fzproc;
assembler;
asm
  addq.w #1,0+fzvar-_comment(a4)
end;
function fzfunc(n : integer) : integer;
begin
  asm
    move.w 2(a5),d0
    move.w d0,0(a5)
  end;
end;
begin
  fzvar := 7;
end.
