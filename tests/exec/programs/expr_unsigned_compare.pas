{ Comparisons of chars have no sign: chr(200) lies above 'a', in
  conditions, in stored truth values, in a for loop's and a while loop's
  tests, with variables, string characters and constants on either side.
  Each result is a bit set when the comparison holds.  A dword is
  computed signed, as a longint: $80000000 lies below 1.
  exec: expect cv : integer = 51
  exec: expect ck : integer = 51
  exec: expect kc : integer = 51
  exec: expect sc : integer = 51
  exec: expect dv : integer = 28
  exec: expect dk : integer = 28
  exec: expect stored : integer = 1
  exec: expect loops : integer = 16
  exec: expect wloops : integer = 6
  exec: expect last : char = 135
  exec: expect ints : integer = 12 }
program 'unsigned_compare';
var
  c, d, last : char;
  s : string[4];
  du, dd : dword;
  i, j, cv, ck, kc, sc, dv, dk, stored, loops, wloops, ints : integer;
  t : boolean;
begin
  c := chr(200); d := 'a';
  cv := 0;
  if c > d then cv := cv + 1;
  if c >= d then cv := cv + 2;
  if c < d then cv := cv + 4;
  if c <= d then cv := cv + 8;
  if c <> d then cv := cv + 16;
  if d < c then cv := cv + 32;
  ck := 0;
  if c > 'a' then ck := ck + 1;
  if c >= 'a' then ck := ck + 2;
  if c < 'a' then ck := ck + 4;
  if c <= 'a' then ck := ck + 8;
  if c <> 'a' then ck := ck + 16;
  if 'a' < c then ck := ck + 32;
  kc := 0;
  if chr(201) > c then kc := kc + 1;
  if chr(201) >= c then kc := kc + 2;
  if chr(201) < c then kc := kc + 4;
  if chr(201) <= c then kc := kc + 8;
  if chr(201) <> c then kc := kc + 16;
  if c < chr(201) then kc := kc + 32;
  s := 'x';
  s[1] := chr(250);
  sc := 0;
  if s[1] > c then sc := sc + 1;
  if s[1] >= c then sc := sc + 2;
  if s[1] < c then sc := sc + 4;
  if s[1] <= c then sc := sc + 8;
  if s[1] <> c then sc := sc + 16;
  if c < s[1] then sc := sc + 32;
  du := $80000000; dd := 1;
  dv := 0;
  if du > dd then dv := dv + 1;
  if du >= dd then dv := dv + 2;
  if du < dd then dv := dv + 4;
  if du <= dd then dv := dv + 8;
  if du <> dd then dv := dv + 16;
  if dd < du then dv := dv + 32;
  dk := 0;
  if du > 1 then dk := dk + 1;
  if du >= 1 then dk := dk + 2;
  if du < 1 then dk := dk + 4;
  if du <= 1 then dk := dk + 8;
  if du <> 1 then dk := dk + 16;
  if 1 < du then dk := dk + 32;
  stored := 0;
  t := c > d;
  if t then stored := stored + 1;
  t := du > dd;
  if t then stored := stored + 2;
  t := c < d;
  if t then stored := stored + 4;
  loops := 0;
  for c := chr(120) to chr(135) do
  begin
    loops := loops + 1;
    last := c;
  end;
  wloops := 0;
  c := chr(250);
  while c > 'z' do
  begin
    wloops := wloops + 1;
    c := chr(ord(c) - 1);
    if c < chr(245) then break;
  end;
  i := -1; j := 1;
  ints := 0;
  if i < j then ints := ints + 4;
  if i < 0 then ints := ints + 8;
  if j < i then ints := ints + 1;
end.
