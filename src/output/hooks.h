// The hooks by which a layer calls into a layer above it.
//
// A file includes only its own layer and the layers below (src/README.md),
// so where a layer must reach a higher one it calls a hook of this one
// struct, which every context holds (OutputContext::hooks) and the Compiler
// fills when it is made (driver/compiler.cpp), each hook a closure over the
// Compiler.  A hook is called with the caller's context; calling one that
// is not set is an internal error (error 5), never a skipped call: a
// missing hook is a fault of kv, and skipping it would lose code silently.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/diagnostics.h"

namespace kv {

struct OutputContext;
enum class StatementKind : uint8_t;  // the statement kinds: source/dispatch.h

// Reports that the hook name is not set and ends the run (diagnostics.cpp).
// It uses no hook itself, not even the position of the reports.
[[noreturn]] void UnsetHook(OutputContext& c, std::string_view name);

// A source on the driver's stack of pending sources; started once its
// compilation has begun (it then waits for every source above it).
struct PendingSource {
  std::string name;
  bool started = false;
};

template <typename Signature>
class Hook;

template <typename Result, typename... Args>
class Hook<Result(Args...)> {
 public:
  explicit Hook(std::string_view name) : name_(name) {}
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;

  // Installs the operation (or, with nullptr, takes it away).
  Hook& operator=(std::function<Result(Args...)> call) {
    call_ = std::move(call);
    return *this;
  }

  Result operator()(OutputContext& c, Args... args) const {
    if (!call_) UnsetHook(c, name_);
    return call_(std::forward<Args>(args)...);
  }

 private:
  std::string_view name_;
  std::function<Result(Args...)> call_;
};

struct Hooks {
  // The route table (dispatcher -> the compilers of the statement kinds):
  // compiles a statement by the route of its kind, and tells whether the
  // deferred-line queue ticks after it.
  Hook<bool(StatementKind kind, std::string_view statement)> route{"route"};
  // Diagnostics -> reader: the position that reports show (about names
  // what the report is about, a name the reader may find in the statement,
  // or is empty), and the closing of the source when an error ends the run.
  Hook<SourcePosition(std::string_view about)> position{"position"};
  Hook<void()> closeSource{"closeSource"};
  // Output -> unit file: takes the lines while a unit is compiled.
  Hook<void(std::string_view line)> unitLines{"unitLines"};
  // Preprocessor -> constant folding: a setting's argument folded (its
  // text, or "" when it is no constant); preprocessor -> unit file: stores
  // a directive of a unit.
  Hook<std::string(std::string_view text)> foldConstant{"foldConstant"};
  Hook<void(std::string_view directive)> storeDirective{"storeDirective"};
  // Strings -> declarations: declares a global from its declaration text
  // («_apv_1 : string = 'abc';») as a constant (true) or a variable.
  Hook<void(std::string_view declaration, bool isConstant)> declareString{"declareString"};
  // Block -> unit import: the calls of the used units' initialisation
  // routines in the main program's entry.
  Hook<void()> callUnitInits{"callUnitInits"};
  // Unit import -> the driver's source stack: a unit's source to compile
  // before the current file, which the driver then compiles again.
  Hook<void(const std::string& source)> compileFirst{"compileFirst"};
  // Unit import -> the driver's source stack: the pending sources, bottom
  // first (the started ones are the file being compiled and those that
  // wait for it), by which the import finds units that use each other.
  Hook<std::vector<PendingSource>()> pendingSources{"pendingSources"};
  // Block exit -> optimizer: the registers that a routine body (its held
  // lines, output.h) writes and so must save, as a movem register list
  // ("d0-d1/a5-a6"; "" for none).
  Hook<std::string(std::string_view body)> savedRegisters{"savedRegisters"};
  // Block exit -> optimizer: the held body with the locals that stay in
  // registers rewritten (opt/promote.h), "" when it stays as it is.
  Hook<std::string(std::string_view body)> promoteLocals{"promoteLocals"};
  // Loops -> optimizer: a loop starts (its first line comes next), and the
  // label that ends it, its last line, is named; the optimizer may keep the
  // loop's variables in registers.
  Hook<void()> loopStarts{"loopStarts"};
  Hook<void(std::string_view exitLabel)> loopExit{"loopExit"};
  // Output -> optimizer: a code text the optimizer takes to hold (true),
  // or, for a comment box (code false) and whenever it holds nothing now,
  // leaves to the writer (false) once what it held is written; and the
  // writing of what it holds, before the writer switches or closes files.
  Hook<bool(std::string_view text, bool code)> holdCode{"holdCode"};
  Hook<void()> flushCode{"flushCode"};
};

}  // namespace kv
