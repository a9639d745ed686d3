{ A library for the kv-run tests: integer, longint and string arithmetic
  inside the library, a global of its own, results of several sizes. }
library numerics;
var
  calls : integer;

function gcd(a, b : integer) : integer;
export;
var
  t : integer;
begin
  calls := calls + 1;
  while b <> 0 do
  begin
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
  calls := calls + 1;
  r := 1;
  for k := 1 to n do
    r := r * base;
  power := r;
end;

function bracket(s : string) : string;
export;
begin
  calls := calls + 1;
  bracket := '[' + s + ']';
end;

procedure split(x : longint; var q, r : longint);
export;
begin
  calls := calls + 1;
  q := x div 1000;
  r := x mod 1000;
end;

function count : integer;
export;
begin
  count := calls;
end;

end.
