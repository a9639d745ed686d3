{ A program that returns from _main without passing
  __pascal_end_of_program (its asm section returns early) has not ended
  as a program: kv-run says so and its exit status is 2.
  run: status 2
  run: stderr returned without passing __pascal_end_of_program }
program 'early';
begin
  asm
    rts
  end;
end.
