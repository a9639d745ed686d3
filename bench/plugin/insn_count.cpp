// A QEMU TCG plugin for the benchmark: counts the guest instructions
// executed, exactly, and the bytes of data they read and write, and writes
// both on standard error when the guest ends:
//
//   kv-insn-count: 123456
//   kv-data-bytes: 654321
//
// Every translated instruction gets an inline add to one counter, so an
// instruction is counted each time it runs, also in a block left early;
// every data access adds its size to the other (a movem moves 4 bytes per
// register, so the registers a routine saves show there, not among the
// instructions; the 68000 moves 2 bytes per bus cycle).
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
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };
enum qemu_plugin_mem_rw { QEMU_PLUGIN_MEM_R = 1, QEMU_PLUGIN_MEM_W, QEMU_PLUGIN_MEM_RW };
using qemu_plugin_meminfo_t = uint32_t;
using qemu_plugin_vcpu_mem_cb_t = void (*)(unsigned int, qemu_plugin_meminfo_t, uint64_t, void*);

using qemu_plugin_vcpu_tb_trans_cb_t = void (*)(qemu_plugin_id_t, qemu_plugin_tb*);
using qemu_plugin_udata_cb_t = void (*)(qemu_plugin_id_t, void*);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t, qemu_plugin_vcpu_tb_trans_cb_t);
size_t qemu_plugin_tb_n_insns(const qemu_plugin_tb*);
qemu_plugin_insn* qemu_plugin_tb_get_insn(const qemu_plugin_tb*, size_t);
void qemu_plugin_register_vcpu_insn_exec_inline(qemu_plugin_insn*, qemu_plugin_op, void*, uint64_t);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t, qemu_plugin_udata_cb_t, void*);
void qemu_plugin_register_vcpu_mem_cb(qemu_plugin_insn*, qemu_plugin_vcpu_mem_cb_t,
                                      qemu_plugin_cb_flags, qemu_plugin_mem_rw, void*);
unsigned qemu_plugin_mem_size_shift(qemu_plugin_meminfo_t);

KV_EXPORT extern const int qemu_plugin_version;
const int qemu_plugin_version = KV_QEMU_PLUGIN_API;

}  // extern "C"

namespace {

uint64_t executed = 0;
uint64_t dataBytes = 0;

void Accessed(unsigned int, qemu_plugin_meminfo_t info, uint64_t, void*) {
  dataBytes += uint64_t{1} << qemu_plugin_mem_size_shift(info);
}

void Translated(qemu_plugin_id_t, qemu_plugin_tb* tb) {
  size_t n = qemu_plugin_tb_n_insns(tb);
  for (size_t i = 0; i < n; ++i) {
    qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(tb, i);
    qemu_plugin_register_vcpu_insn_exec_inline(insn, QEMU_PLUGIN_INLINE_ADD_U64, &executed, 1);
    qemu_plugin_register_vcpu_mem_cb(insn, Accessed, QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_MEM_RW, nullptr);
  }
}

void AtExit(qemu_plugin_id_t, void*) {
  std::fprintf(stderr, "kv-insn-count: %llu\n", static_cast<unsigned long long>(executed));
  std::fprintf(stderr, "kv-data-bytes: %llu\n", static_cast<unsigned long long>(dataBytes));
  std::fflush(stderr);
}

}  // namespace

extern "C" KV_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t*, int, char**) {
  qemu_plugin_register_vcpu_tb_trans_cb(id, Translated);
  qemu_plugin_register_atexit_cb(id, AtExit, nullptr);
  return 0;
}
