{ A calculator library compiled by kv whose routines need the run-time
  library's results: integer mod (gcd), long multiplication (power), long
  div and mod, string concatenation of its own string results, string
  comparison with a result, reals, and results of every size (char, byte,
  integer, longint, real, string), both to the program and to the library's
  own calls, also of an export declared forward. }
library calc;

{ An export declared forward: its entry follows its body. }
function triple(x : longint) : longint;
export;
forward;

function nine(x : longint) : longint;
export;
begin
  nine := triple(triple(x));
end;

function gcd(a, b : integer) : integer;
export;
var
  t, steps : integer;
begin
  steps := 0;
  while (b <> 0) and (steps < 50) do
  begin
    steps := steps + 1;
    t := a mod b;
    a := b;
    b := t;
  end;
  gcd := a;
end;

function power(base, n : integer) : longint;
export;
var
  r : longint;
  k : integer;
begin
  r := 1;
  for k := 1 to n do
    r := r * base;
  power := r;
end;

function ldiv(a, b : longint) : longint;
export;
begin
  ldiv := a div b;
end;

function lmod(a, b : longint) : longint;
export;
begin
  lmod := a mod b;
end;

function bracket(s : string) : string;
export;
begin
  bracket := '[' + s + ']';
end;

function twice(s : string) : string;
export;
begin
  twice := bracket(s) + bracket(s);
end;

function isbracketed(s : string) : integer;
export;
begin
  if bracket(s) = '[' + s + ']' then
    isbracketed := 1
  else
    isbracketed := 0;
end;

function order(a, b : string) : integer;
export;
begin
  if a < b then
    order := -1
  else if a = b then
    order := 0
  else
    order := 1;
end;

function half(x : real) : real;
export;
begin
  half := x / 2.0;
end;

function mean(a, b : real) : real;
export;
begin
  mean := half(a + b);
end;

function parity(k : integer) : char;
export;
begin
  if k mod 2 = 0 then
    parity := 'e'
  else
    parity := 'o';
end;

function low(x : byte) : byte;
export;
begin
  low := x mod 16;
end;

{ gcd and power of the library's own calls, read back inside it. }
function mixed(x : integer) : longint;
export;
begin
  mixed := power(2, gcd(x, 12)) * 1000 + gcd(x, 8);
end;

procedure square(x : longint; var r : longint);
export;
begin
  r := x * x mod 1000;
end;

function lratio(a, b : longint) : longint;
export;
begin
  lratio := a div b;
end;

function triple(x : longint) : longint;
begin
  triple := x * 3;
end;

end.
