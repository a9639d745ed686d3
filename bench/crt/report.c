/* The check run's output of the C side of the benchmark: the result of
   bench_main in decimal and a newline on standard output, written with the
   Linux write system call.  No libc and no libgcc (the programs are linked
   -nostdlib, and Debian's m68k libgcc divides with 68020 instructions):
   the digits come from subtracting powers of ten. */
void bench_report(long value) {
  static const unsigned long powers[] = {1000000000, 100000000, 10000000, 1000000, 100000,
                                         10000,      1000,      100,      10,      1};
  char text[16];
  int at = 0;
  unsigned long magnitude = value < 0 ? -(unsigned long)value : (unsigned long)value;
  if (value < 0) text[at++] = '-';
  int started = 0;
  for (int p = 0; p < 10; ++p) {
    char digit = '0';
    while (magnitude >= powers[p]) {
      magnitude -= powers[p];
      ++digit;
    }
    if (digit != '0' || started || p == 9) {
      text[at++] = digit;
      started = 1;
    }
  }
  text[at++] = '\n';
  register long number __asm__("d0") = 4; /* __NR_write */
  register long fd __asm__("d1") = 1;
  register const char* buffer __asm__("d2") = text;
  register long length __asm__("d3") = at;
  __asm__ volatile("trap #0" : "+r"(number) : "r"(fd), "r"(buffer), "r"(length) : "memory");
}
