{ The sum of 1/k for k = 1 .. 100, each k converted at run time, each
  quotient and sum rounded: the word of the host model of the run-time
  routines, and within the precision of the format of the exact sum
  5.18737751764 (the step is called 100 times from an asm loop).
  exec: expect sum : real = $a5ff0043
  exec: expect k : integer = 101
  exec: expect above : real = -1
  exec: expect below : real = -1 }
program 'harmonic';
var
  k : integer;
  sum, above, below : real;

procedure step;
begin
  sum := sum + 1.0 / k;
  k := k + 1;
end;

begin
  sum := 0;
  k := 1;
  asm
    move.w #99,d0
harmonic_loop:
    bsr _step
    dbra d0,harmonic_loop
  end;
  above := sum > 5.187377517 - 0.000001;
  below := sum < 5.187377517 + 0.000001;
end.
