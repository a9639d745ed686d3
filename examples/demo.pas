{ A small program for the Kestrovanta compiler kv.
  Compile it with:  kv demo.pas        (Fargo II, the default)
                    kv demo.pas -!     (TI-89) }
program 'Demo';

const
  limit = 10;

var
  count : integer;
  total : longint;

procedure step(n : integer);
begin
end;

begin
end.
