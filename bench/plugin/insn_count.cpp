// A QEMU TCG plugin for the benchmark: counts the guest instructions
// executed, exactly, and writes the count on standard error when the guest
// ends:
//
//   kv-insn-count: 123456
//
// Every translated instruction gets an inline add to one counter, so an
// instruction is counted each time it runs, also in a block left early.
// The guest runs on one vCPU.  The interface declarations follow those of
// tests/exec/plugin/odd_access.cpp: the few functions used, C linkage, the
// interface version KV_QEMU_PLUGIN_API (CMake passes it).
#include <cstdint>
#include <cstdio>

#ifndef KV_QEMU_PLUGIN_API
#define KV_QEMU_PLUGIN_API 1
#endif

#define KV_EXPORT __attribute__((visibility("default")))

extern "C" {

using qemu_plugin_id_t = uint64_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
struct qemu_info_t;

enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };

using qemu_plugin_vcpu_tb_trans_cb_t = void (*)(qemu_plugin_id_t, qemu_plugin_tb*);
using qemu_plugin_udata_cb_t = void (*)(qemu_plugin_id_t, void*);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t, qemu_plugin_vcpu_tb_trans_cb_t);
size_t qemu_plugin_tb_n_insns(const qemu_plugin_tb*);
qemu_plugin_insn* qemu_plugin_tb_get_insn(const qemu_plugin_tb*, size_t);
void qemu_plugin_register_vcpu_insn_exec_inline(qemu_plugin_insn*, qemu_plugin_op, void*, uint64_t);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t, qemu_plugin_udata_cb_t, void*);

KV_EXPORT extern const int qemu_plugin_version;
const int qemu_plugin_version = KV_QEMU_PLUGIN_API;

}  // extern "C"

namespace {

uint64_t executed = 0;

void Translated(qemu_plugin_id_t, qemu_plugin_tb* tb) {
  size_t n = qemu_plugin_tb_n_insns(tb);
  for (size_t i = 0; i < n; ++i)
    qemu_plugin_register_vcpu_insn_exec_inline(qemu_plugin_tb_get_insn(tb, i), QEMU_PLUGIN_INLINE_ADD_U64,
                                               &executed, 1);
}

void AtExit(qemu_plugin_id_t, void*) {
  std::fprintf(stderr, "kv-insn-count: %llu\n", static_cast<unsigned long long>(executed));
  std::fflush(stderr);
}

}  // namespace

extern "C" KV_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t*, int, char**) {
  qemu_plugin_register_vcpu_tb_trans_cb(id, Translated);
  qemu_plugin_register_atexit_cb(id, AtExit, nullptr);
  return 0;
}
