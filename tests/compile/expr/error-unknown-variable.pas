{ An operand that no list knows: error 1. }
program 'error-unknown-variable';
var
  x : integer;
begin
  x := nosuch + 1;
end.
