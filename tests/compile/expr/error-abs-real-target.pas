{ abs of a real is a real, which an integer target cannot take. }
program 'e';
var
  i : integer;
  r : real;
  b : boolean;
  c : char;
begin
  r := 1.5;
  i := abs(r);
end.
