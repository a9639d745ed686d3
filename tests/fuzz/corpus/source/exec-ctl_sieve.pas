{ The sieve of Eratosthenes up to 1000: nested loops over an array, the
  number of primes and the largest one.
  exec: expect count : integer = 168
  exec: expect largest : integer = 997
  exec: expect sum : longint = 76127 }
program 'sieve';
const
  limit = 1000;
var
  composite : array[0..limit] of byte;
  i, j, count, largest : integer;
  sum : longint;
begin
  for i := 0 to limit do
    composite[i] := 0;
  i := 2;
  while i * i <= limit do
  begin
    if composite[i] = 0 then
    begin
      j := i * i;
      while j <= limit do
      begin
        composite[j] := 1;
        j := j + i;
      end;
    end;
    i := i + 1;
  end;
  count := 0;
  sum := 0;
  for i := 2 to limit do
    if composite[i] = 0 then
    begin
      count := count + 1;
      largest := i;
      sum := sum + i;
    end;
end.
