{ The shapes the optimizer rewrites, each with the values that tell a wrong
  rewrite: array offsets near and beyond the 8-bit displacement, products
  whose high word is used, compares of characters (unsigned) with the operands
  swapped, quotients by powers of two (rounded toward zero), read-modify-write on words and longs (and a difference
  with the variable second, which must stay), a case selector live across
  the statements of its branches, truth values stored and combined.
  exec: expect sumNear : longint = 12
  exec: expect sumFar : longint = -1628
  exec: expect prod : longint = -44063
  exec: expect uloops : integer = 104
  exec: expect rmw : longint = -600007
  exec: expect cased : longint = 6609
  exec: expect truth : integer = 1111
  exec: expect quot : longint = -9110001 }
program 'optrw';
var
  near : array[1..5] of integer;
  big : array[1..100] of integer;
  far : array[-2..3] of integer;
  i, j, k, uloops, truth : integer;
  c1, c2 : char;
  l, sumNear, sumFar, prod, rmw, cased, quot : longint;
  flag : boolean;
begin
  for i := 1 to 5 do
    near[i] := i * 3;
  for i := 1 to 100 do
    big[i] := i;
  for i := -2 to 3 do
    far[i] := i * 7;
  sumNear := 0;
  sumFar := 0;
  for i := 1 to 4 do
    sumNear := sumNear + near[i + 1] - near[i];
  for i := -2 to 2 do
    sumFar := sumFar * 3 + far[i + 1] + far[i];
  sumFar := sumFar + big[100] + big[1];
  i := -3000;
  l := i * 4;
  prod := l;
  i := 20000;
  l := i;
  l := l * 2;
  prod := prod * 7 + l;
  j := -7;
  prod := prod + j * 8 + (j * 2) div 2;
  uloops := 0;
  c1 := chr(100);
  c2 := chr(10);
  while c2 < c1 do
  begin
    c2 := chr(ord(c2) + 25);
    uloops := uloops + 1;
  end;
  if c1 > chr(50) then
    uloops := uloops + 100;
  k := 10;
  k := 3 - k;
  rmw := k;
  k := k and 6;
  rmw := rmw * 100 + k;
  l := 100000;
  l := l - 7;
  rmw := rmw * 1000 + l;
  cased := 0;
  for i := 1 to 4 do
    case i of
      1: begin
           j := 0;
           while j < 3 do
             j := j + 1;
           cased := cased * 10 + j;
         end;
      2, 3: begin
           for k := 1 to i do
             cased := cased + k;
           cased := cased * 10;
         end;
    else
      cased := cased * 10 + 9;
    end;
  flag := near[2] > near[1];
  truth := 0;
  if flag then truth := truth + 1;
  flag := (near[1] = 3) and (near[5] = 15);
  if flag then truth := truth + 10;
  if not (near[3] < near[2]) then truth := truth + 100;
  if (i = 4) or (j = 99) then truth := truth + 1000;
  k := -7;
  j := k div 4;
  quot := j;
  k := 7;
  j := k div 4;
  quot := quot * 10 + j;
  k := -8;
  j := k div 8;
  quot := quot * 10 + j;
  k := -9;
  j := k div 8;
  quot := quot * 10 + j;
  k := -1;
  j := k div 2;
  quot := quot * 10 + j;
  k := 32767;
  j := k div 256;
  quot := quot * 1000 + j;
  k := -32768;
  j := k div 256;
  quot := quot + j;
end.
