{ Variable access: arrays of one and two dimensions with constant and
  computed indices, arrays of records and records of arrays, nested
  records, typed constants, locals, value and var parameters (the
  routines are called from asm sections), a function result, and
  pointers (@ and ^), read and written.  An index is an integer
  expression of its own (cs[kb-2] into a char: a byte index).  Arrays
  list their elements
  first index fastest; a record's first field lies highest.
  exec: expect v1 : integer = 7
  exec: expect v2 : integer = 25
  exec: expect v3 : longint = -9
  exec: expect v4 : integer = 16
  exec: expect v5 : char = 'q'
  exec: expect v6 : integer = 60
  exec: expect v7 : longint = 123456
  exec: expect v8 : integer = 42
  exec: expect v9 : longint = -5
  exec: expect v10 : integer = 66
  exec: expect grid : array of integer = 0,5,0,0,0,0,0,0,0,0,0,0
  exec: expect recs : array of integer = 0,0,0,1,0,0,33,2,0,0,0,3
  exec: expect bumped : longint = 5000
  exec: expect local : integer = 31
  exec: expect param : integer = 126
  exec: expect byref : integer = 1234
  exec: expect refchar : char = 'z'
  exec: expect doubled : integer = 42
  exec: expect viaptr : longint = 77
  exec: expect target : longint = 77
  exec: expect ptrsum : longint = 87
  exec: expect filled : array of integer = 0,0,30,31
  exec: expect negated : integer = -60 }
program 'access';
type
  point = record
    x : integer;
    y : integer;
  end;
  row = array[1..4] of integer;
  cell = record
    tag : integer;
    vals : array[1..3] of integer;
  end;
const
  seven : integer = 7;
var
  a : array[1..10] of integer;
  m : array[0..2, 1..3] of longint;
  grid : array[1..3, 1..4] of integer;
  cs : array[-2..2] of char;
  pts : array[1..3] of point;
  recs : array[0..2] of cell;
  line : record
    p1 : point;
    p2 : point;
    len : longint;
  end;
  i, j, k : integer;
  kb : byte;
  v1, v2, v4, v6, v8, v10 : integer;
  v3, v7, v9 : longint;
  v5 : char;
  bumped : longint;
  local, param, byref, doubled : integer;
  refchar : char;
  p : pointer;
  viaptr, target, ptrsum : longint;
  filled : row;
  negated : integer;

procedure frame(n : integer; c : char; var r : integer; var rc : char);
var
  t : integer;
  u : integer;
  w : array[1..4] of integer;
begin
  t := n + 5;
  w[3] := t;
  u := w[3] * 2;
  local := u - t + c - 'a' - 33 + 1;
  param := n * 3 + c - 'a' + 2;
  r := r + 1000;
  rc := c;
end;

procedure fill(var t : row; n : integer);
begin
  t[n] := n * 10;
  t[n + 1] := t[n] + 1;
end;

function twice(n : integer) : integer;
begin
  twice := n * 2;
end;

begin
  a[1] := 3;
  a[2] := 4;
  a[7] := seven;
  i := 2;
  j := 3;
  k := 1;
  kb := 1;
  v1 := a[i + 5];
  v2 := a[i] * a[1] + a[k + i - 1] * a[j - 1] - 3;
  m[2, 3] := -9;
  m[1, 2] := 123456;
  v3 := m[i, j];
  v7 := m[k, i];
  grid[2, 1] := 5;
  v4 := grid[j - 1, k] + grid[2][1] + 6;
  cs[-1] := 'q';
  v5 := cs[kb - 2];
  pts[2].x := 20;
  pts[3].y := 40;
  v6 := pts[i].x + pts[j].y;
  recs[0].tag := 1;
  recs[1].tag := 2;
  recs[2].tag := 3;
  recs[1].vals[3] := 33;
  line.p2.y := 42;
  line.len := -5;
  v8 := line.p2.y;
  v9 := line.len;
  v10 := recs[k].vals[j] + recs[i].tag * 33;
  v10 := v10 - recs[k].tag * 33;
  bumped := 4999;
  bumped := bumped + 1;
  byref := 234;
  asm
    move.w #33,-(a6)
    move.w #122,-(a6)
    lea 0+byref-_comment(a4),a0
    move.l a0,-(a6)
    lea 0+refchar-_comment(a4),a0
    move.l a0,-(a6)
    bsr _frame
    move.w #21,-(a6)
    bsr _twice
    move.w __pascal_function_result,0+doubled-_comment(a4)
    lea 0+filled-_comment(a4),a0
    move.l a0,-(a6)
    move.w #3,-(a6)
    bsr _fill
  end;
  p := @target;
  p^ := 77;
  viaptr := p^;
  ptrsum := p^ + 10;
  negated := -v6;
end.
