{ The built-ins: inc and dec on every integer type and on array elements
  (constant and computed indices, a record field), with and without a
  step; sizeof of every built-in type, of declared types and of declared
  variables (a var parameter: of its variable); word and byte of longs,
  sign-extended, also inside an expression.
  exec: expect vi : integer = -32768
  exec: expect vw : word = 0
  exec: expect vb : byte = 300
  exec: expect vc : char = 0
  exec: expect vs : shortint = 127
  exec: expect vl : longint = 70000
  exec: expect vd : dword = 4294967295
  exec: expect arr : array of integer = 11,5,-2
  exec: expect carr : array of char = 'a','c'
  exec: expect rec : integer = 10
  exec: expect sizes : array of integer = 2,2,2,4,1,30,4,4,1,4
  exec: expect declared : array of integer = 6,10,10,18,2,6,4
  exec: expect lw : longint = -2
  exec: expect lb : longint = 120
  exec: expect ln : longint = -128
  exec: expect sum : integer = 4 }
program 'builtins';
type
  pair = record
    a : integer;
    b : longint;
  end;
var
  vi : integer;
  vw : word;
  vb : byte;
  vc : char;
  vs : shortint;
  vl : longint;
  vd : dword;
  arr : array[1..3] of integer;
  carr : array[0..1] of char;
  r : record
    n : integer;
  end;
  rec : integer;
  k : integer;
  kb : byte;
  sizes : array[1..10] of integer;
  declared : array[1..7] of integer;
  s9 : string[9];
  pr : pair;
  ps : array[1..3] of pair;
  big, lw, lb, ln : longint;
  sum : integer;
  refsize : integer;

procedure measure(var x : pair; y : integer);
begin
  refsize := sizeof(x) + sizeof(y) - 2;
end;

begin
  vi := 32767;
  inc(vi);
  vw := 1;
  Dec(vw);
  { a byte is kept in a word: inc does not wrap at 255 (a constant past
    255 cannot be assigned to a byte, so 290 is made at run time) }
  vb := 145;
  vb := vb + 145;
  inc(vb, 10);
  vc := 255;
  inc(vc);
  vs := -128;
  dec(vs);
  vl := 69999;
  INC(vl);
  vd := 0;
  dec(vd);
  arr[1] := 10;
  arr[2] := 2;
  arr[3] := 1;
  k := 2;
  inc(arr[1]);
  inc(arr[k], 3);
  dec(arr[k + 1], k + 1);
  carr[0] := 'b';
  carr[1] := 'a';
  kb := 0;
  dec(carr[kb]);
  inc(carr[kb + 1], 2);
  r.n := 7;
  inc(r.n, 3);
  rec := r.n;
  sizeof(vi);
  sizes[1] := sizeof(integer);
  sizes[2] := sizeof(word);
  sizes[3] := sizeof(byte);
  sizes[4] := sizeof(longint);
  sizes[5] := sizeof(char);
  sizes[6] := sizeof(string);
  sizes[7] := sizeof(real);
  sizes[8] := sizeof(pointer);
  sizes[9] := sizeof(shortint);
  sizes[10] := sizeof(dword);
  declared[1] := sizeof(pair);
  declared[2] := sizeof(s9);
  declared[3] := sizeof(arr) + sizeof(r) + 2;
  declared[4] := sizeof(ps) + 6 * 0;
  declared[5] := sizeof(r);
  asm
    lea 0+pr-_comment(a4),a0
    move.l a0,-(a6)
    move.w #1,-(a6)
    bsr _measure
  end;
  declared[6] := refsize;
  declared[7] := sizeof(vl) * 2 - 4;
  big := $1fffe;
  lw := word(big);
  big := $12345678;
  lb := byte(big);
  big := -128;
  ln := byte(big);
  sum := word(big) + 132;
end.
