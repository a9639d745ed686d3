{ chr takes an integer, not a real: the statement's types are named. }
program 'e';
var
  i : integer;
  r : real;
  b : boolean;
  c : char;
begin
  r := 1.5;
  c := chr(r);
end.
