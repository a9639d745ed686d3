(* String function results stay valid while an enclosing expression still
  needs them: results as pieces of a concatenation whose other pieces are
  calls with string arguments that are results themselves, results as
  arguments, functions that call string functions, and a string function
  called as a statement.
  exec: expect r1 : string = '(x)[y]'
  exec: expect r2 : string = '[(x)](y)'
  exec: expect r3 : string = '[(x)]{y}'
  exec: expect r4 : string = '(x)[(y)]'
  exec: expect r5 : string = '[[x]]([y])'
  exec: expect r6 : string = '{(x)}'
  exec: expect r7 : string = '[x]-[(y)]-{z}'
  exec: expect r8 : string = '[(x)!]{y}'
  exec: expect r9 : string = '<(y)[x]>'
  exec: expect shown : string = '[(x)]'
  exec: expect calls : integer = 3
  exec: expect cmp : array of integer = -1,-1,0 *)
program 'strings_results';
var
  x, y, z, r1, r2, r3, r4, r5, r6, r7, r8, r9, shown : string;
  calls : integer;
  cmp : array[1..3] of integer;

function round(t : string) : string;
begin
  round := '(' + t + ')';
end;

function square(t : string) : string;
begin
  square := '[' + t + ']';
end;

{ A function whose result comes from string functions of its own. }
function curly(t : string) : string;
var
  inner : string;
begin
  inner := round(t);
  inner := square(inner);
  curly := '{' + t + '}';
end;

procedure show(t : string);
begin
  shown := t;
end;

function counted(t : string) : string;
begin
  calls := calls + 1;
  counted := t;
end;

begin
  x := 'x';
  y := 'y';
  z := 'z';
  r1 := round(x) + square(y);
  r2 := square(round(x)) + round(y);
  r3 := square(round(x)) + curly(y);
  r4 := round(x) + square(round(y));
  r5 := square(square(x)) + round(square(y));
  r6 := curly(round(x));
  r7 := square(x) + '-' + square(round(y)) + '-' + curly(z);
  r8 := square(round(x) + '!') + curly(y);
  r9 := '<' + round(y) + square(x + '') + '>';
  show(square(round(x)));
  calls := 0;
  counted(x);
  counted(round(x));
  counted(x + y);
  cmp[1] := square(round(x)) = '[' + round(x) + ']';
  cmp[2] := curly(y) + round(x) = '{y}' + round(x);
  cmp[3] := round(x) = square(x);
end.
