{ An until without its repeat. }
program 'until';
begin
  halt;
  until 1;
end.
