{ Benchmark: the sieve of Eratosthenes over 2000 flags, counting the primes
  below 2000.  Same work as sieve.c.
  exec: expect count : integer = 303 }
program 'sieve';
const
  size = 2000;
var
  flags : array[0..size - 1] of byte;
  i, j, count : integer;
begin
  for i := 0 to size - 1 do
    flags[i] := 1;
  count := 0;
  for i := 2 to size - 1 do
    if flags[i] <> 0 then
    begin
      count := count + 1;
      j := i + i;
      while j < size do
      begin
        flags[j] := 0;
        j := j + i;
      end;
    end;
end.
