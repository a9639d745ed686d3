{ Truth values of other sizes: real comparisons stored into booleans and
  passed as boolean arguments; ord, odd and not of long operands inside
  integer expressions (the longs compared and tested at their own size:
  100000 has a negative low word); abs of a longint into an integer;
  booleans mixed with long comparisons.
  exec: expect reals : array of shortint = 1,0,1,0
  exec: expect longs : array of integer = 2,1,0,-6,5
  exec: expect mixed : array of shortint = 1,0,1 }
program 'boolsizes';
var
  r : real;
  l : longint;
  i : integer;
  b : boolean;
  reals : array[1..4] of boolean;
  longs : array[1..5] of integer;
  mixed : array[1..3] of boolean;

function id(v : boolean) : boolean;
begin
  id := v;
end;

begin
  r := 2.5;
  reals[1] := r > 1.5;
  reals[2] := r < 1.5;
  reals[3] := id(r >= 2.5);
  reals[4] := id(r <> 2.5);
  l := 100000;
  b := true;
  longs[1] := ord(b) + ord(l > 0) + ord(not b);
  longs[2] := ord(odd(l + 1));
  longs[3] := ord(not (l > 99999));
  l := 5;
  longs[4] := not l;
  l := -5;
  longs[5] := abs(l);
  l := 100000;
  mixed[1] := b and (l > 0);
  mixed[2] := b xor (l > 0);
  mixed[3] := (l > 0) or not b;
end.
