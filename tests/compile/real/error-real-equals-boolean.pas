{ A real compared with a boolean variable is an error. }
program 'error-real-equals-boolean';
var
  s : real;
  b : boolean;
begin
  if s = b then s := 1.0;
end.
