// Labels and registers (stub: to be built).
#include "stmt/labels.h"

#include "driver/compiler.h"

namespace kv {

std::string NewLabel(Compiler&, std::string_view prefix) { return std::string(prefix); }
void PushLabel(Compiler&, std::string_view, uint8_t, int) {}
std::string PopLabel(Compiler&, int, uint8_t*) { return ""; }
int LabelDepth(const Compiler&, int) { return 0; }
void ResetLabelStacks(Compiler&) {}
void NameRegisters(Compiler&) {}
std::string AllocRegister(Compiler&) { return "d0"; }
std::string AllocAddressRegister(Compiler&) { return "a0"; }
void SetRegisterUse(Compiler&, std::string_view, bool) {}
bool IsRegister(const Compiler&, std::string_view) { return false; }

}  // namespace kv
