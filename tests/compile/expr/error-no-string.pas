{ An operand of a string expression that is no string: an integer
  variable. }
program 'nostring';
var
  s : string;
  x : integer;
begin
  s := 'a' + x;
end.
