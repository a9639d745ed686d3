{ Less common forms: an index that indexes, a negated element, a pointer
  to an element read at the target's size (a[2] and a[3] as one long),
  word and byte of variables, sizeof of an element, inc of an element
  with an indexed index, repeated signs, a store through a var parameter
  that is a pointer (at the pointer's own size, a long), brackets around
  a constant.
  exec: expect r1 : integer = 40
  exec: expect r2 : integer = -30
  exec: expect r3 : longint = 1966120
  exec: expect r4 : longint = -2
  exec: expect r5 : integer = 254
  exec: expect r6 : integer = 2
  exec: expect a : array of integer = 10,30,42,0,0
  exec: expect r7 : integer = -10
  exec: expect r8 : longint = -1
  exec: expect big : longint = 77
  exec: expect r10 : integer = 5
  exec: expect r11 : word = 65535 }
program 'forms';
var
  a : array[1..5] of integer;
  b : array[0..3] of integer;
  i, x, y, r1, r2, r5, r6, r7, r9, r10 : integer;
  r3, r4, r8, big : longint;
  p : pointer;
  r11 : word;

procedure setvia(var q : pointer);
begin
  q^ := 77;
end;

begin
  a[1] := 10;
  a[2] := 30;
  a[3] := 40;
  b[1] := 2;
  i := 0;
  r1 := a[b[i + 1] + 1];
  r2 := -(a[b[1]]);
  p := @a[2];
  r3 := p^ - $1e0000 * 0;
  big := $1fffe;
  r4 := word(big);
  x := $7f;
  y := $7f;
  r5 := byte(x) + byte(y);
  r6 := sizeof(a[1]);
  inc(a[b[1] + 1], 2);
  r7 := ---a[1];
  r8 := $ffffffff;
  p := @big;
  asm
    lea 0+p-_comment(a4),a0
    move.l a0,-(a6)
    bsr _setvia
  end;
  r10 := (((5)));
  r11 := -1;
end.
