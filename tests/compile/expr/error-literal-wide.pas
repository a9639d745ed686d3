{ An integer literal that 32 bits cannot hold is out of range, never a
  wrapped word (123456789012 would be added as -1097262572). }
program 'error-literal-wide';
var
  l : longint;
begin
  l := l + 4294967295;
  l := l + 123456789012;
end.
