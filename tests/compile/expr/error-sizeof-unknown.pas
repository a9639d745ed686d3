{ sizeof of a name that is no type and no variable. }
program 'error-sizeof-unknown';
var
  x : integer;
begin
  x := sizeof(nothing);
end.
