{ An integer computed into a boolean is stored as 1 or 0, whatever its
  low byte, so that b = true holds for every true b.
  exec: expect r1 : integer = 1
  exec: expect r2 : integer = 0
  exec: expect r3 : integer = 1
  exec: expect r4 : integer = 1
  exec: expect r5 : integer = 1
  exec: expect r6 : integer = 0
}
program 'bool_from_integer';
var
  b : boolean;
  n : integer;
  l : longint;
  r1, r2, r3, r4, r5, r6 : integer;
begin
  n := 1;
  b := n * 256;
  r1 := ord(b);
  b := n - 1;
  r2 := ord(b);
  l := 65536;
  b := l + 0;
  r3 := ord(b);
  b := n * 512;
  if b = true then r4 := 1;
  if b then r5 := 1;
  if not b then r6 := 1;
end.
