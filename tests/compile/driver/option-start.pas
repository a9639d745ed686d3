{ args: prog 2 }
