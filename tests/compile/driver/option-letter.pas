{ args: prog -x }
