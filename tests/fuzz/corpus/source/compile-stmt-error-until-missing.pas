{ A repeat whose block ends before its until. }
program 'until';
begin
  if 1 then
  begin
    repeat
      halt;
  end;
end.
