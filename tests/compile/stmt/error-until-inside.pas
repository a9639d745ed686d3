{ An until inside a block that its repeat encloses is not that repeat's:
  the block would end after the loop. }
program 'until';
begin
  repeat
    while 1 do
    begin
      halt;
    until 1;
  end;
end.
