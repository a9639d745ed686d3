/* Benchmark: the recursive Fibonacci function of 18.  Same work and widths
   as fib.pas (integer = short).  The argument comes from a volatile so that
   gcc cannot compute the result at compile time. */
volatile short n0 = 18;

static short fib(short k) {
  if (k < 2)
    return k;
  return fib(k - 1) + fib(k - 2);
}

long bench_main(void) {
  return fib(n0);
}
