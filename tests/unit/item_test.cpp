// The leases and stored operands that an expression text holds: an index
// offset computed in advance travels with the text that names its
// placeholder, as often as the text names it.
#include <gtest/gtest.h>

#include "expr/item.h"

namespace kv {
namespace {

Item Constant(int32_t v) {
  Item k;
  k.mode = Item::Mode::kImmediate;
  k.constant = v;
  return k;
}

TEST(HeldRegistersTest, StoredOffsetsMoveWithTheTextsThatNameThem) {
  const struct {
    const char* text;
    std::vector<const char*> taken;  // placeholders moved with the text
  } rows[] = {
      {"a[=12]", {"=12"}},
      {"a[=12,=]", {"=12"}},
      {"a[=12]+b[=12]", {"=12", "=12"}},
      {"a[=1]", {"=1"}},
      {"a[=123]", {}},        // another number, no prefix of it
      {"x+12", {}},           // the number without its list
      {"a[=d0]", {"=d0"}},
      {"a[i]+d0", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    RegisterPool pool;
    HeldRegisters held;
    held.Store("=12", Constant(12));
    held.Store("=12", Constant(12));
    held.Store("=1", Constant(1));
    Item offset = RegisterItem(pool.AllocateData());
    held.Store("=d0", std::move(offset));
    HeldRegisters taken = held.TakeNamedIn(row.text);
    // The register of an offset stays held until its text is consumed.
    EXPECT_TRUE(pool.InUse("d0"));
    for (const char* placeholder : row.taken) {
      Item item;
      EXPECT_TRUE(taken.TakeStored(placeholder, item)) << placeholder;
    }
    EXPECT_TRUE(taken.Empty());
  }
}

TEST(HeldRegistersTest, ReleasingTheTextFreesTheRegisterOfItsStoredOffset) {
  RegisterPool pool;
  HeldRegisters held;
  held.Store("=d0", RegisterItem(pool.AllocateData()));
  HeldRegisters named = held.TakeNamedIn("a[=d0]");
  EXPECT_TRUE(held.Empty());
  EXPECT_TRUE(pool.InUse("d0"));
  named.Release();
  EXPECT_FALSE(pool.InUse("d0"));
}

}  // namespace
}  // namespace kv
