{ A small program for the Kestrovanta compiler kv.
  Compile it with:  kv demo.pas        (Fargo II, the default)
                    kv demo.pas -!     (TI-89) }
program 'Demo';

const
  limit = 10;

var
  count : integer;
  total : longint;
  squares : array[1..limit] of integer;
  i : integer;

procedure step(n : integer);
begin
  count := count + n;
end;

begin
  count := limit * 2;
  i := 3;
  squares[i] := i * i;
  squares[i + 1] := (i + 1) * (i + 1);
  total := count * 1000 + squares[i] + squares[4];
  inc(count);
  dec(total, count mod 7);
end.
