{ One string per readln. }
program 'readln two';
uses hostio;
var
  a, b : string;
begin
  readln(a, b);
end.
