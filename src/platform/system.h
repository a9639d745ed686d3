// What kv asks of the machine besides files: free memory for the status
// screen, the processor check, and where the executable lies (to find the
// shipped compiler directory).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Bytes of memory available to the program.
uint64_t FreeMemoryBytes();
// Whether the processor can run kv (the driver refuses to start on one
// that cannot); every host that kv builds for can.
bool ProcessorIsSupported();
// Directory of the running executable ("" when unknown).
std::string ExecutableDirectory();
// Whether standard output, standard error is a terminal.
bool StdoutIsTerminal();
bool StderrIsTerminal();

}  // namespace platform
