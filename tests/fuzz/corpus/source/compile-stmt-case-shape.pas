{ case as the design describes it: the selector in a register and a copy
  that keeps it, one test block per branch with a single label, the branch
  to the end after each body and the next test's label, the copy restored
  there, the else block without a test, the end label. }
program 'cases';
var
  x, a : integer;
begin
  case x of
    1: a := 10;
    2: a := 20;
  else
    a := 30;
  end;
end.
