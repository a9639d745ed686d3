{ odd of a real has no meaning: refused in a condition too. }
program 'e';
var
  i : integer;
  r : real;
  b : boolean;
  c : char;
begin
  r := 1.5;
  if odd(r) then i := 1;
end.
