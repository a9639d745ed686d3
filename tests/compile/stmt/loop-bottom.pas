{ optimize }
{ With the optimizer a while loop tests its condition after the body
  (entered through a branch to the test) and a for loop steps before the
  body and tests after it, branching back to the step while the variable
  lies within the limit; continue leads to the test, break past it.  A
  constant condition keeps the test at the top (nothing to test).  A
  longint limit of an integer variable tests the limit, then the
  variable's largest value, which branches back.  The variables each
  loop writes stay in data registers over it: loaded before it, stored
  back after its exit label, which break and the last test reach; the
  limit n, which the loops only read, is read from memory each pass (an
  interrupt routine may change it). }
program 'loopbottom';
var
  i, n, s : integer;
  l : longint;
begin
  while i < n do
  begin
    if i = 3 then continue;
    if i = 5 then break;
    i := i + 1;
  end;
  while true do
    break;
  for i := 1 to n do
    s := s + i;
  for i := 1 to l do
    s := s - i;
end.
