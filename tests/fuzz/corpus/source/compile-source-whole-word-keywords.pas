{ Names that begin with a keyword (total: to, done: do, offset: of, ...)
  are ordinary names; only the keyword itself ends a section. }
program 'w';
var
  total, done, offset, endpos, typed, variant, exitcode : integer;
  recordcount : longint;
const
  top = 3;
  todo = 4;
var
  span : array[top..todo] of integer;
begin
end.
