{ not without an operand. }
program 'e';
var
  i : integer;
  r : real;
  b : boolean;
  c : char;
begin
  r := 1.5;
  b := not ;
end.
