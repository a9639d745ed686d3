{ A label that the selector cannot hold could never be taken. }
program 'cases';
var
  c : char;
begin
  case c of
    'a'..'z': halt;
    300: halt;
  end;
end.
