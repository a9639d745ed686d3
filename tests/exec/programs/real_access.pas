{ Reals in every place a value lives: globals, a typed constant, array
  elements of one and two dimensions with computed indices, record fields
  and fields of array elements, locals and a local array, value and var
  parameters, and a function result (the routines are called from an asm
  section: a real argument is pushed as a long, a var parameter's address
  as one, and the function's result is read from __pascal_function_result).
  exec: expect g : real = 3.5
  exec: expect loc : real = 8
  exec: expect vpar : real = 3.5
  exec: expect refd : real = 7
  exec: expect fres : real = 2.5
  exec: expect elem : real = 14
  exec: expect twodim : real = -7
  exec: expect field : real = $80418940
  exec: expect tconst : real = 1.5625
  exec: expect ra : array of real = 0,0,7,0
  exec: expect copied : real = 0.5 }
program 'realaccess';
type
  pt = record
    x : real;
    y : real;
    tag : integer;
  end;
const
  kc : real = 1.25;
var
  g : real;
  ra : array[1..4] of real;
  rm : array[0..1, 1..2] of real;
  pts : array[1..3] of pt;
  rec : pt;
  i, j : integer;
  loc, vpar, refd, fres, elem, field, tconst, twodim, copied : real;

procedure work(v : real; var w : real);
var
  t : real;
  u : array[1..2] of real;
begin
  t := v * 2.0;
  u[2] := t + kc;
  loc := u[2] - 0.25;
  vpar := v;
  w := w * v;
end;

function half(v : real) : real;
begin
  half := v / 2;
end;

begin
  g := 3.5;
  i := 2;
  j := 1;
  refd := 2.0;
  asm
    move.l 0+g-_comment(a4),-(a6)
    lea 0+refd-_comment(a4),a0
    move.l a0,-(a6)
    bsr _work
    move.l #$a0000043,-(a6)
    bsr _half
    move.l __pascal_function_result,0+fres-_comment(a4)
  end;
  ra[i + 1] := g * i;
  elem := ra[3] + ra[i + 1];
  rm[j, i] := -g;
  twodim := rm[1, 2] * 2;
  pts[i].y := 0.5;
  rec.x := 1e-3;
  field := pts[2].y + rec.x;
  copied := pts[i].y;
  tconst := kc * kc;
end.
