{ Real arithmetic on the emulator: each operator on positive, negative,
  tiny and huge values (results rounded to the nearest 24-bit mantissa;
  overflow to the largest magnitude with its sign, underflow to zero),
  negation (zero stays the word 0), and each comparison, whose result is
  the real -1.0 when it holds and 0.0 when not.  The words are those of
  the host model of the run-time routines; the literals are converted
  truncated.
  exec: expect ar : array of real = $b0000041,$84000043,$f20000c2,$800000c2,$b0000041,$840000c3,$f2000041,$800000c0,$b0000042,$00000000,$00000000,$ffffff7f,$ffffff7f,$ffffffff,$f9ccd87f,$00000000,$accccc41,$00000000,$eaaaab40,$ba2e8c3f,$00000000,$b00000c2,$b0000041,$b00000c2,$a0333343
  exec: expect cr : array of real = $00000000,$800000c1,$00000000,$00000000,$800000c1,$800000c1,$00000000,$800000c1,$800000c1,$800000c1,$00000000,$00000000,$800000c1,$00000000,$00000000,$800000c1,$00000000,$800000c1,$800000c1,$800000c1,$800000c1,$800000c1 }
program 'realops';
var
  p, n, t, h, z : real;
  i : integer;
  ar : array[1..25] of real;
  cr : array[1..22] of real;
begin
  p := 2.75;
  n := -1.375;
  t := 3e-19;
  h := 4.5e18;
  z := 0;
  i := 2;
  ar[1] := p + n;
  ar[2] := p - n;
  ar[3] := p * n;
  ar[4] := p / n;
  ar[5] := n + p;
  ar[6] := n - p;
  ar[7] := n * n;
  ar[8] := n / p;
  ar[9] := t + p;
  ar[10] := t * t;
  ar[11] := t / h;
  ar[12] := h * h;
  ar[13] := h / t;
  ar[14] := -h * h;
  ar[15] := h + h;
  ar[16] := h - h;
  ar[17] := t * h;
  ar[18] := t - t;
  ar[19] := p / 3;
  ar[20] := 1 / p;
  ar[21] := -z;
  ar[22] := -p;
  ar[23] := -n;
  ar[24] := z - p;
  ar[25] := p * 2 + n / 4 - 0.15;
  cr[1] := p = n;
  cr[2] := p <> n;
  cr[3] := p < n;
  cr[4] := p <= n;
  cr[5] := p > n;
  cr[6] := p >= n;
  cr[7] := n = p;
  cr[8] := n <> p;
  cr[9] := n < p;
  cr[10] := n <= p;
  cr[11] := n > p;
  cr[12] := n >= p;
  cr[13] := p = p;
  cr[14] := p <> p;
  cr[15] := p < p;
  cr[16] := p <= p;
  cr[17] := p > p;
  cr[18] := p >= p;
  cr[19] := t > 0;
  cr[20] := -t < z;
  cr[21] := i < p;
  cr[22] := (n < p) * 2.0 = -2.0;
end.
