// Module headers (stand-in: every source is a program; to be built).
#include "module/header.h"

#include "driver/compiler.h"
#include "source/text.h"

namespace kv {

void ModuleHeader(Compiler& c) {
  c.driver.sourceName = Trim(Copy(c.driver.sourceName, 1, Pos(".", c.driver.sourceName + ".") - 1));
  platform::OutFile f;
  f.Open(AssemblyFileName(c), platform::OutFile::Mode::Create);
  f.Close();
  f.Open(HoldingFileName(c), platform::OutFile::Mode::Create);
  f.Close();
  c.driver.compilingUnit = false;
  OpenOutput(c, c.driver.asmName, platform::OutFile::Mode::Create);
  c.module.commentLine = "_comment dc.b \"Kestrovanta program\",0";
  c.module.routineCounter = 1;
}
void WriteSourceInfo(platform::OutFile&) {}

}  // namespace kv
