{ ord without an argument. }
program 'e';
var
  i : integer;
  r : real;
  b : boolean;
  c : char;
begin
  r := 1.5;
  i := ord();
end.
