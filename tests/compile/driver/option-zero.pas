{ args: option-zero -0 }
{ -0 (no optimization) is accepted; the lines are those of every compile. }
program 'zero';
var i : integer;
begin
  i := 1;
end.
