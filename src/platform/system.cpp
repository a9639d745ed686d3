// Machine queries: see system.h.
#include "platform/system.h"

#include <fstream>
#include <string>
#include <unistd.h>
#include <climits>

namespace platform {

uint64_t FreeMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  uint64_t kb = 0;
  std::string unit;
  while (meminfo >> key >> kb >> unit)
    if (key == "MemAvailable:") return kb * 1024;
  // Reached when /proc/meminfo cannot be opened or the loop ends without a MemAvailable entry.
  // sysconf returns -1 for a value it cannot tell, so both must be positive before they are
  // multiplied as unsigned numbers.
  long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? uint64_t(pages) * uint64_t(size) : 0;
}

bool ProcessorIsSupported() { return true; }

std::string ExecutableDirectory() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  // readlink writes no terminating zero, so the length must come from n.
  std::string p(buf, size_t(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "" : p.substr(0, slash);
}

bool StdoutIsTerminal() { return isatty(1) != 0; }
bool StderrIsTerminal() { return isatty(2) != 0; }

}  // namespace platform
