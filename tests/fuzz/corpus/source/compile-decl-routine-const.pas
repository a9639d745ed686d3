program 'routines';
{ A const section inside a routine: the untyped constant is global, the
  typed one a datum of the data section under a label of its own; neither
  takes room in the frame. }
var
  g : integer;
procedure show(x, y : integer; var r : longint);
const
  step = 2;
  start : word = 7;
var
  t : integer;
begin
end;
function twice(n : integer) : longint;
begin
end;
procedure later; forward;
procedure later;
begin
end;
begin
end.
