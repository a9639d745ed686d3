{ The else branch of a case is its last. }
program 'cases';
begin
  case 1 of
    1: halt;
    else halt;
    2: halt;
  end;
end.
