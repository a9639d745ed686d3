{ readln reads lines into strings only. }
program 'readln integer';
uses hostio;
var
  n : integer;
begin
  readln(n);
end.
