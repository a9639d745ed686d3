// TGSNIP (stand-in until it is built).
#include "hdrsnip/tgsnip.h"

#include <cstdio>

namespace tgsnip {

int Run(const std::vector<std::string>&) {
  std::puts("Tonegridheadercutter");
  return 1;
}

}  // namespace tgsnip
