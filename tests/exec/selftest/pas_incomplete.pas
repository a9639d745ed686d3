{ kv output that stops before its END line (as after a compile error) is a
  compile fault. }
{ exec: fails compile }
program 'x';
begin
end.
{asm}_main:
{asm}  rts
