{ A program's own type named boolean (which it could declare before the
  built-in one existed) stays its type: here a word-sized integer, also
  for sizeof.
  exec: expect b : integer = 301
  exec: expect size : integer = 2 }
program 'userbool';
type
  boolean = integer;
var
  b : boolean;
  size : integer;
begin
  b := 300;
  b := b + 1;
  size := sizeof(boolean);
end.
