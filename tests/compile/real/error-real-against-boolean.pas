{ A boolean is no real: a real compared with a boolean is an error, also
  where the comparison stands beside a boolean in a join that compiles
  in integer mode (the real comparison is compiled in real mode there). }
program 'error-real-against-boolean';
var
  s : real;
  b : boolean;
begin
  if b and (s > 3.0) then s := 1.0;
  if b and (s = b) then s := 2.0;
end.
