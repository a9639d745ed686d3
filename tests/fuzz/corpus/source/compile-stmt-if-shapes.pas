{ if without else: the condition, its test, the branch to if_N, the then
  part and the label if_N, no end_else.  With else: the branch over the
  else part before if_N, and end_else_M after the else part. }
program 'ifs';
var
  a, b : integer;
begin
  if a > 1 then
    b := 1;
  if a = 5 then
    b := 2
  else
    b := 3;
end.
