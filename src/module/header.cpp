// Module headers (stub: to be built).
#include "module/header.h"

#include "driver/compiler.h"

namespace kv {

void ModuleHeader(Compiler& c) {
  c.module.commentLine = "_comment dc.b \"Kestrovanta program\",0";
}
void WriteSourceInfo(platform::OutFile&) {}

}  // namespace kv
