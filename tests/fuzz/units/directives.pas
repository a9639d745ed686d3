{ Directives recorded in the unit file: what the program imports depends on
  the target and on the symbols the unit defines. }
unit 'fz';
interface
{$DEFINE FZWIDE}
const
{$IFDEF __89_CODE}
  fzconst = 89;
{$ELSE}
  fzconst = 92;
{$ENDIF}
type
{$IFDEF FZWIDE}
  fzrec = record
    a : longint;
    b : longint;
  end;
{$ELSE}
  fzrec = record
    a : integer;
  end;
{$ENDIF}
var
  fzvar : integer;
procedure fzproc;
function fzfunc(n : integer) : integer;
implementation
procedure fzproc;
begin
{$IFNDEF FZWIDE}
  fzvar := 0;
{$ENDIF}
  inc(fzvar);
end;
function fzfunc(n : integer) : integer;
begin
  fzfunc := n;
end;
end.
