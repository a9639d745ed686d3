// A QEMU TCG plugin: the run-time half of the execution tier's alignment
// check.
//
// A 68000 raises an address error on every word or long access to an odd
// address; qemu-m68k carries such accesses out silently.  Loaded with
// «qemu-m68k -plugin odd_access.so», this plugin watches every data access
// of the guest program and reports each word or long one at an odd address
// on standard error, one line per access, up to a limit:
//
//   kv-odd-access: write of 2 bytes at $80000117 by the instruction at $800000f2
//
// and at the end the count, when there were any:
//
//   kv-odd-access: odd word or long accesses in all: 3
//
// The harness (lib/check.cpp) turns these lines into "odd-runtime" faults.
// This catches what the static check of the translated program cannot
// decide: addresses held in registers, frames of routines whose a5 or a6 went
// odd, strides of indexed accesses computed at run time.
//
// The plugin declares the few functions of QEMU's plugin interface it uses
// (C linkage, resolved in the qemu executable when it loads the plugin) and
// states the interface version it was written for, KV_QEMU_PLUGIN_API
// (1 for the qemu 7.2 of Debian 12; CMake passes it).
#include <cstdint>
#include <cstdio>

#ifndef KV_QEMU_PLUGIN_API
#define KV_QEMU_PLUGIN_API 1
#endif

#define KV_EXPORT __attribute__((visibility("default")))

extern "C" {

using qemu_plugin_id_t = uint64_t;
using qemu_plugin_meminfo_t = uint32_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
struct qemu_info_t;

enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };
enum qemu_plugin_mem_rw { QEMU_PLUGIN_MEM_R = 1, QEMU_PLUGIN_MEM_W, QEMU_PLUGIN_MEM_RW };

using qemu_plugin_vcpu_tb_trans_cb_t = void (*)(qemu_plugin_id_t, qemu_plugin_tb*);
using qemu_plugin_vcpu_mem_cb_t = void (*)(unsigned int, qemu_plugin_meminfo_t, uint64_t, void*);
using qemu_plugin_udata_cb_t = void (*)(qemu_plugin_id_t, void*);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t, qemu_plugin_vcpu_tb_trans_cb_t);
size_t qemu_plugin_tb_n_insns(const qemu_plugin_tb*);
qemu_plugin_insn* qemu_plugin_tb_get_insn(const qemu_plugin_tb*, size_t);
uint64_t qemu_plugin_insn_vaddr(const qemu_plugin_insn*);
void qemu_plugin_register_vcpu_mem_cb(qemu_plugin_insn*, qemu_plugin_vcpu_mem_cb_t,
                                      qemu_plugin_cb_flags, qemu_plugin_mem_rw, void*);
unsigned qemu_plugin_mem_size_shift(qemu_plugin_meminfo_t);
bool qemu_plugin_mem_is_store(qemu_plugin_meminfo_t);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t, qemu_plugin_udata_cb_t, void*);

KV_EXPORT extern const int qemu_plugin_version;
const int qemu_plugin_version = KV_QEMU_PLUGIN_API;

}  // extern "C"

namespace {

constexpr unsigned long kReported = 20;  // lines of single accesses at most
unsigned long oddAccesses = 0;           // the guest runs on one vCPU

// After every data access: the instruction's address comes as user data.
void AfterAccess(unsigned int, qemu_plugin_meminfo_t info, uint64_t address, void* instruction) {
  unsigned shift = qemu_plugin_mem_size_shift(info);
  if (shift == 0 || (address & 1) == 0) return;
  if (oddAccesses++ < kReported)
    std::fprintf(stderr, "kv-odd-access: %s of %u bytes at $%08llx by the instruction at $%08llx\n",
                 qemu_plugin_mem_is_store(info) ? "write" : "read", 1u << shift,
                 static_cast<unsigned long long>(address & 0xffffffffu),
                 static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(instruction)));
}

// Every translated instruction gets the access callback.
void Translated(qemu_plugin_id_t, qemu_plugin_tb* tb) {
  size_t n = qemu_plugin_tb_n_insns(tb);
  for (size_t i = 0; i < n; ++i) {
    qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(tb, i);
    void* address = reinterpret_cast<void*>(static_cast<uintptr_t>(qemu_plugin_insn_vaddr(insn)));
    qemu_plugin_register_vcpu_mem_cb(insn, AfterAccess, QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_MEM_RW,
                                     address);
  }
}

void AtExit(qemu_plugin_id_t, void*) {
  if (oddAccesses > 0)
    std::fprintf(stderr, "kv-odd-access: odd word or long accesses in all: %lu\n", oddAccesses);
  std::fflush(stderr);
}

}  // namespace

extern "C" KV_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t*, int, char**) {
  qemu_plugin_register_vcpu_tb_trans_cb(id, Translated);
  qemu_plugin_register_atexit_cb(id, AtExit, nullptr);
  return 0;
}
