/* Benchmark: the sieve of Eratosthenes over 2000 flags, counting the primes
   below 2000.  Same work and widths as sieve.pas (integer = short). */
#define SIZE 2000

unsigned char flags[SIZE];

long bench_main(void) {
  short i, j, count;
  for (i = 0; i <= SIZE - 1; i++)
    flags[i] = 1;
  count = 0;
  for (i = 2; i <= SIZE - 1; i++)
    if (flags[i] != 0) {
      count = count + 1;
      j = i + i;
      while (j < SIZE) {
        flags[j] = 0;
        j = j + i;
      }
    }
  return count;
}
