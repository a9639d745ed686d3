{ Booleans where they are kept: record fields, array elements (constant
  and computed indices), value and var parameters, function results, a
  typed and an untyped constant, each used as a condition and stored
  from comparisons; for loops over booleans (up, down, to a variable
  limit), which run twice; a case on a boolean and on a comparison with
  the labels true and false; sizeof(boolean).
  exec: expect fieldv : array of integer = 1,0,1
  exec: expect elems : array of shortint = 0,1,0,1,0,1
  exec: expect hits : integer = 3
  exec: expect params : array of integer = 1,0,1,0,1
  exec: expect flip : shortint = 0
  exec: expect results : array of integer = 1,0,1,0
  exec: expect consts : array of integer = 1,0,1,0
  exec: expect loops : array of integer = 2,2,2,1,10
  exec: expect size : integer = 1
  exec: expect cased : array of integer = 2,1
  exec: expect casedc : array of integer = 2,1 }
program 'boolstore';
const
  debug = true;
  quiet = not debug;
  ready : boolean = true;
type
  cell = record
    open : boolean;
    n : integer;
  end;
var
  r : cell;
  cells : array[1..3] of cell;
  fieldv : array[1..3] of integer;
  elems : array[1..6] of boolean;
  hits, i, x : integer;
  params : array[1..5] of integer;
  flip : boolean;
  results : array[1..4] of integer;
  consts : array[1..4] of integer;
  loops : array[1..5] of integer;
  b, limit : boolean;
  size : integer;
  cased, casedc : array[0..1] of integer;

function value(v : boolean) : integer;
begin
  if v then value := 1 else value := 0;
end;

procedure toggle(var v : boolean);
begin
  v := not v;
end;

function negative(n : integer) : boolean;
begin
  negative := n < 0;
end;

function both(p, q : boolean) : boolean;
begin
  both := p and q;
end;

begin
  x := 4;
  r.open := x > 3;
  r.n := 2;
  if r.open then fieldv[1] := 1;
  cells[2].open := x > 5;
  fieldv[2] := ord(cells[2].open);
  i := 3;
  cells[i].open := not cells[2].open;
  if cells[i].open and r.open then fieldv[3] := 1;
  for i := 1 to 6 do elems[i] := not odd(i);
  hits := 0;
  for i := 1 to 6 do
    if elems[i] then inc(hits);
  params[1] := value(x > 0);
  params[2] := value(x < 0);
  params[3] := value(true);
  params[4] := value(r.open and (x < 0));
  b := false;
  params[5] := value(not b);
  flip := true;
  toggle(flip);
  toggle(flip);
  toggle(flip);
  results[1] := ord(negative(-1));
  results[2] := ord(negative(1));
  if negative(-5) then results[3] := 1;
  if both(true, negative(1)) then results[4] := 1;
  if debug then consts[1] := 1;
  if quiet then consts[2] := 1;
  if ready then consts[3] := 1;
  if not ready then consts[4] := 1;
  for b := false to true do inc(loops[1]);
  for b := true downto false do inc(loops[2]);
  limit := true;
  for b := false to limit do inc(loops[3]);
  for b := true to true do inc(loops[4]);
  for b := false to true do
    if b then loops[5] := loops[5] + 10;
  size := sizeof(boolean);
  for i := 0 to 1 do
  begin
    b := i = 0;
    case b of
      true: cased[i] := 2;
      false: cased[i] := 1;
    end;
    case i = 0 of
      true: casedc[i] := 2;
      false: casedc[i] := 1;
    end;
  end;
end.
