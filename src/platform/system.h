// What kv asks of the machine besides files: free memory for the status
// screen, the processor check, and where the executable lies (to find the
// shipped compiler directory).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Bytes of memory available to the program.
uint64_t FreeMemoryBytes();
// kv once refused processors below the 80386; every host passes.
bool ProcessorIsSupported();
// Directory of the running executable ("" when unknown).
std::string ExecutableDirectory();
// Whether standard output, standard error is a terminal.
bool StdoutIsTerminal();
bool StderrIsTerminal();

}  // namespace platform
