{ A case without a branch. }
program 'cases';
begin
  case 1 of
  end;
end.
