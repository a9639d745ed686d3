{ A label may stand in one branch only: a later branch with it could never
  be taken. }
program 'cases';
begin
  case 1 of
    1, 2: halt;
    'a': halt;
    5, 96..98: halt;
  end;
end.
