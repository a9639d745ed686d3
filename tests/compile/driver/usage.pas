{ args: }
