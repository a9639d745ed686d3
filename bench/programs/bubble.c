/* Benchmark: a bubble sort of 200 integers made by a linear congruential
   generator, then a pass that checks the order and sums the values.  Same
   work and widths as bubble.pas (integer = short, word = unsigned short,
   longint = long).  The seed comes from a volatile so that gcc cannot
   compute the sort at compile time. */
#define N 200

volatile unsigned short seed0 = 12345;
short a[N + 1];

/* The checksum when the values come out in order, else -1. */
long bench_main(void) {
  short i, j, t, ordered;
  unsigned short seed;
  long checksum;
  seed = seed0;
  for (i = 1; i <= N; i++) {
    seed = (seed * 75 + 74) & 32767;
    a[i] = seed;
  }
  for (i = 1; i <= N - 1; i++)
    for (j = 1; j <= N - i; j++)
      if (a[j] > a[j + 1]) {
        t = a[j];
        a[j] = a[j + 1];
        a[j + 1] = t;
      }
  ordered = 1;
  checksum = 0;
  for (i = 1; i <= N; i++) {
    checksum = checksum + a[i];
    if (i < N)
      if (a[i] > a[i + 1])
        ordered = 0;
  }
  return ordered ? checksum : -1;
}
