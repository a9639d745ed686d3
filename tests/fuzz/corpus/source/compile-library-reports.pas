library reports;
{ The read-through reports nothing: the message and the warning appear
  once, from the compilation. }
{$MESSAGE read once}
procedure p;
export;
const
  k = 1);
begin
end;
end.
