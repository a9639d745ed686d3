// TGSNIP: the program entry; everything happens in tgsnip::Run.
#include <iostream>
#include <string>
#include <vector>

#include "hdrsnip/tgsnip.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return tgsnip::Run(args, std::cout);
}
