{ Loops whose bodies hold almost 32 KB of code (a block of space in an asm
  section, jumped over): the branches to the test after the body and back
  to the body's start (to a for loop's step) reach over it, as far as a
  branch reaches.
  exec: expect n : integer = 3
  exec: expect m : integer = 6 }
program 'ctl_loops_far';
var
  n, m, i : integer;
begin
  n := 0;
  while n < 3 do
  begin
    n := n + 1;
    asm
      bra.w far_while_skip
      ds.b 32000
far_while_skip:
    end;
  end;
  m := 0;
  for i := 1 to 3 do
  begin
    m := m + i;
    asm
      bra.w far_for_skip
      ds.b 32000
far_for_skip:
    end;
  end;
end.
