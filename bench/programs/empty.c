/* Benchmark baseline: the empty program.  Its count is what crt/start.S
   costs on the C side. */
long bench_main(void) {
  return 0;
}
