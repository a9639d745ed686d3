{ A program that ends with another system stack pointer than it was
  started with (its asm section pushes a second copy of the return address
  and makes the end restore that stack): kv-run's exit status is 2.
  run: status 2
  run: stderr with a different system stack pointer }
program 'unbalanced';
begin
  asm
    move.l (a7),-(a7)
    move.l a7,(a6)
  end;
end.
