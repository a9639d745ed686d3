{ A case label must be a constant, not a variable. }
program 'cases';
var
  x : integer;
begin
  case 1 of
    1: halt;
    x: halt;
  end;
end.
