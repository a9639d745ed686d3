// Conditional and loop statements, and the jumps.
//
// Every compound statement writes a comment box naming the construct,
// compiles its condition, writes the test and the branch, and leaves the
// code that follows its body as an action group, which the end of the body
// block carries out (module/block.cpp).  The statement after then, do or
// else is always a block (EnsureBlock).  Each compound statement holds the
// deferred-line queue from its start until its last part has ended, so the
// "end;" of a block around it waits for all of it (source/deferred.cpp).
//
// Invariants:
// - Loop targets: between a loop statement and the end of its body, the
//   break target lies on LabelStack kBreak and the continue target on
//   kContinue, innermost on top; each keeps in its kind byte the number of
//   try statements open when it was pushed, so a jump to it calls
//   DisableTry once for each try it leaves (the run-time library would
//   otherwise continue a later exception in a handler whose code the jump
//   has left).
// - repeat keeps its three labels on kRepeat until its until; their kind
//   byte is the depth of the action groups at the repeat, and the until
//   must stand at the same depth (not inside a block the repeat encloses).
// - A condition's test is "tst" at the condition's size, so a byte-sized
//   comparison result, whose upper bits are not set, is tested as a byte.
#include "stmt/control.h"

#include <utility>

#include "expr/access.h"
#include "expr/assign.h"
#include "expr/expression.h"
#include "source/dispatch.h"
#include "source/reader.h"
#include "text/text.h"
#include "stmt/stmt_context.h"

namespace kv {
namespace {

// Where the main program keeps its Pascal stack pointer for a routine that
// halts (StmtState::haltInRoutine).
constexpr std::string_view kHaltStack = "__pascal_halt_stack";

// The keyword a jump statement begins with: «break;» gives break,
// «halt(1);» gives halt.
std::string LeadingWord(std::string_view statement) {
  std::string text = Trim(statement);
  size_t n = 0;
  while (n < text.size() && IsNameCharacter(text[n])) ++n;
  return LowerCase(text.substr(0, n));
}

// The text between a statement's first word and its closing keyword
// («if a > 0 then» gives «a > 0»); the keyword must close the statement,
// else the error "KEYWORD necessary" (in capitals, as "ELSE necessary").
std::string Between(StmtContext& c, std::string_view statement, size_t skip, StatementKind keyword,
                    std::string_view word) {
  std::string rest = Trim(statement.substr(std::min(skip, statement.size())));
  std::string before = TextBeforeKeyword(rest, keyword);
  std::string after = Trim(std::string_view(rest).substr(std::min(before.size(), rest.size())));
  if (after != word) ErrorByText(c, UpperCase(word) + std::string(kNecessary));
  return Trim(before);
}

void EmitDisableTry(StmtContext& c, int count) {
  for (int i = 0; i < count; ++i) EmitLibraryCall(c, "deridu", "DisableTry");
}

// The top entry of a label stack, left in place.
std::string PeekLabel(StmtContext& c, LabelStack stack, uint8_t* kind) {
  std::string text = PopLabel(c, stack, kind);
  if (!text.empty()) PushLabel(c, text, *kind, stack);
  return text;
}

// The size of a for loop's comparisons: the wider of the variable's and the
// limit's, and at least a word, so that a char or shortint variable is
// compared widened by its type (a char up to 255 stays below a limit of 255
// only as an unsigned value).
SizeLetter ForCompareSize(SizeLetter variable, SizeLetter limit) {
  auto bytes = [](SizeLetter s) { return s == SizeLetter::kLong ? 4 : s == SizeLetter::kByte ? 1 : 2; };
  SizeLetter wider = bytes(limit) > bytes(variable) ? limit : variable;
  return wider == SizeLetter::kLong ? SizeLetter::kLong : SizeLetter::kWord;
}

// The values a for variable of a type code takes (a byte lies in a word
// and is widened with zeros; integer and word share a code and count as
// integers).
struct TypeRange {
  int64_t low, high;
};
TypeRange RangeOfType(uint8_t type) {
  switch (type) {
    case kChar: return {0, 255};
    case kBoolean: return {0, 1};
    case kShortint: return {-128, 127};
    case kByte: return {0, 65535};
    case kInteger: return {-32768, 32767};
    default: return {INT32_MIN, INT32_MAX};
  }
}

// A limit that is more than one operand is compared as a whole.
std::string WholeOperand(const std::string& text) {
  for (char ch : text)
    if (!IsNameCharacter(ch) && ch != '$' && ch != '%' && ch != '.' && ch != '[' && ch != ']')
      return "(" + text + ")";
  return text;
}

// The parts of a for statement: «for i := 1 to n do», «for i := n down to
// 1 do» (also «downto»).
struct ForHead {
  std::string assignment;  // «i := 1 »
  std::string variable;
  std::string limit;
  bool down = false;
};

ForHead ParseForHead(StmtContext& c, std::string_view statement) {
  std::string s = Trim(statement.substr(std::min<size_t>(4, statement.size())));
  if (int at = WordPosition("downto", s); at > 0) s.replace(size_t(at - 1), 6, "down to");
  ForHead h;
  h.assignment = TextBeforeKeyword(s, StatementKind::kTo);
  std::string rest = Trim(std::string_view(s).substr(std::min(h.assignment.size(), s.size())));
  if (!BeginsWithWord("to", rest)) ErrorByText(c, "TO" + std::string(kNecessary));
  if (EndsWith(h.assignment, " down ")) {
    h.down = true;
    h.assignment.erase(h.assignment.size() - 5);
  }
  h.limit = Between(c, rest, 2, StatementKind::kDo, "do");
  int assign = Pos(":=", h.assignment);
  h.variable = assign > 0 ? Trim(Copy(h.assignment, 1, assign - 1)) : "";
  return h;
}

// The step of a for loop: «i:=i+1;» («i:=i-1;» down).
std::string StepText(const std::string& variable, bool down) {
  return variable + ":=" + variable + (down ? "-1;" : "+1;");
}

// What the end of a for loop's body writes: its tests after every pass
// (the variable beyond the limit, and with the guard beyond its extreme
// value, each ending the loop), then the step and the branch back to the
// body; or, with the step before the body (step names its label), the
// last test branching back to the step while the variable lies within.
struct ForEnd {
  std::string variable, limit, next, exit, begin;
  SizeLetter size = SizeLetter::kWord;
  bool down = false;
  int64_t extreme = 0;
  bool guard = false;
  std::string step;              // the step's label before the body, or ""
  ExpressionSettings stepped{};  // the state that step left
};

ActionGroup ForEndGroup(const ForEnd& e) {
  const char* beyond = e.down ? ">" : "<";
  ActionGroup steps = {{.kind = ActionKind::kLabel, .text = e.next}, {.kind = ActionKind::kSize, .size = e.size}};
  std::vector<std::string> tests = {e.variable + beyond + e.limit};
  if (e.guard) tests.push_back(e.variable + beyond + NumberText(e.extreme));
  for (size_t i = 0; i < tests.size(); ++i) {
    const bool back = !e.step.empty() && i + 1 == tests.size();
    steps.insert(steps.end(), {{.kind = ActionKind::kCondition, .text = tests[i]},
                               {.kind = ActionKind::kTest, .size = e.size},
                               {.kind = ActionKind::kInstruction,
                                .text = back ? "bne" : "beq",
                                .argument = back ? e.step : e.exit}});
  }
  if (e.step.empty()) {
    steps.insert(steps.end(), {{.kind = ActionKind::kAssignment, .text = StepText(e.variable, e.down)},
                               {.kind = ActionKind::kInstruction, .text = "bra", .argument = e.begin}});
  } else {
    steps.push_back({.kind = ActionKind::kExpressionState, .text = e.stepped.assignTarget,
                     .size = e.stepped.size, .real = e.stepped.real});
  }
  steps.insert(steps.end(), {{.kind = ActionKind::kLabel, .text = e.exit},
                             {.kind = ActionKind::kPopTarget, .stack = LabelStack::kBreak},
                             {.kind = ActionKind::kPopTarget, .stack = LabelStack::kContinue}});
  return steps;
}

// With the optimizer: the branch over the step to the body, and the step.
// The body finds the state the first test left, as when the step follows
// the tests after the body; the code after the loop gets the state the
// step leaves (ForEnd::stepped).
void WriteStepBeforeBody(StmtContext& c, ForEnd& end) {
  end.step = NewLabel(c, "for_step");
  EmitInstruction(c, "bra", end.begin);
  EmitLabel(c, end.step);
  const ExpressionSettings head = TakeExpressionSettings(c);
  CompileAssignment(c, StepText(end.variable, end.down), true);
  end.stepped = TakeExpressionSettings(c);
  SetExpressionSettings(c, head);
}

}  // namespace

// ------------------------------------------------------- shared pieces

int OpenTryStatements(StmtContext& c) { return LabelDepth(c, LabelStack::kTry); }

uint8_t NestingKind(StmtContext& c, int count) {
  if (count > 255) ErrorByText(c, kNestedTooDeeply);
  return uint8_t(count);
}

void PushLoopTarget(StmtContext& c, std::string_view label, bool continueTarget) {
  PushLabel(c, label, NestingKind(c, OpenTryStatements(c)),
            continueTarget ? LabelStack::kContinue : LabelStack::kBreak);
}

namespace {

// The value is tested where the expression left it: a data register, or
// the variable itself when the condition is one («while flag do»); a
// value in an address register is loaded first (tst takes none).  The
// registers an address needs are held until the test is written.
// The function results the condition made are released between the value
// and its test: the branch leaves two paths (and a loop's test runs again
// on one of them), and a release after the branch would be skipped on the
// branch's path, one result lost on the result stack each time.
// MergeFuncLvl keeps every register and the operand's bytes; only the
// condition codes it leaves undefined, which the tst then sets.
// `branch` is beq (to the label when the condition is false) or bne (when
// it is true).
void BranchOnTest(StmtContext& c, std::string_view condition, std::string_view branch,
                  std::string_view label) {
  // The condition's mode stays after it, and the size letter ends unset:
  // the code after the statement has always found them so (a for loop's
  // test, compiled at its size in the mode it finds, follows a real
  // condition in the loop's body through the real truth's two
  // instructions), and a refactoring keeps every line.
  const ExpressionScope scope(c, ExpressionEntry{.target = -1},
                              ExpressionScope::kKeepMode | ExpressionScope::kKeepSize);
  const ExprMode mode = DecideMode(c, -1, SizeLetter::kNone, condition);
  ExprResult value = CompileInMode(c, condition, mode);
  {
    Item tested = SourceOperand(c, value.text, std::move(value.held), {false, true});
    if (tested.IsRegister() && !tested.IsDataRegister())
      tested = LoadOperand(c, tested.Text(), std::move(tested.held));
    const SizeLetter size = mode.real ? SizeLetter::kLong : c.expr.sizeLetter;
    scope.MergeLevel();
    WriteLine(c, "  tst." + SizeText(size) + " " + tested.Text() + "\r\n  " + std::string(branch) + " " +
                     std::string(label));
  }
  scope.Set({.size = SizeLetter::kNone});
}

// Loops are compiled with their test at the bottom (one branch fewer each
// pass) only with the optimizer, whose lines no fixture pins, and never in
// a unit, whose code is written as without it.
bool TestsAtBottom(StmtContext& c, bool emit) { return emit && c.out.optimize && !c.out.compilingUnit; }

// A loop whose last line is the label `exit` starts: the optimizer may
// keep its variables in registers from here to that label.
void StartLoop(StmtContext& c, std::string_view exit) {
  c.hooks.loopStarts(c);
  c.hooks.loopExit(c, exit);
}

}  // namespace

void BranchIfFalse(StmtContext& c, std::string_view condition, bool emit, std::string_view label) {
  IntegerConstant constant;
  if (FoldInteger(c, condition, constant)) {
    if (!FitsInWord(constant)) ErrorByText(c, kConstantOutOfRange);
    if (constant.word == 0) EmitInstruction(c, "bra", label);
    return;
  }
  if (!emit) return;
  BranchOnTest(c, condition, "beq", label);
}

void CheckRepeatsClosed(StmtContext& c) {
  uint8_t depth = 0;
  if (!PeekLabel(c, LabelStack::kRepeat, &depth).empty() && depth >= ActionGroupDepth(c))
    ErrorByText(c, kMissingUntil);
}

// ------------------------------------------------------------ statements

// if C then S [else T]
//     comment box "IF test"
//     <C>  tst.S R  beq if_N
//     <S>
//     bra end_else_M          with else
//   if_N:
//     <T>                     with else
//   end_else_M:               with else
void CompileIf(StmtContext& c, std::string_view statement, bool emit) {
  WriteCommentBox(c, "IF test");
  std::string condition = Between(c, statement, 2, StatementKind::kThen, "then");
  HoldQueue(c);
  EnsureBlock(c);
  std::string ifLabel = NewLabel(c, "if");
  BranchIfFalse(c, condition, emit, ifLabel);
  PushActionGroup(c, {{.kind = ActionKind::kOptionalElse}, {.kind = ActionKind::kLabel, .text = ifLabel}});
}

// else: the statement after it is the else part's block.
void CompileElse(StmtContext& c, std::string_view, bool) {
  if (!c.stmt.elsePending) ErrorByText(c, kMisplacedElse);
  c.stmt.elsePending = false;
  EnsureBlock(c);
}

void SetElsePending(StmtContext& c, bool pending) { c.stmt.elsePending = pending; }

std::string TakeExitLabel(StmtContext& c) { return std::exchange(c.stmt.exitLabel, std::string()); }

// while C do S
//   while_N:
//     <C>  tst.S R  beq end_while_N
//     <S>
//     bra while_N
//   end_while_N:
// continue jumps to while_N (the test), break to end_while_N.
//
// With the optimizer the test stands at the bottom (a constant condition
// keeps the form above, which tests nothing or nothing but once):
//     bra while_test_N
//   while_N:
//     <S>
//   while_test_N:
//     <C>  tst.S R  bne while_N
//   end_while_N:
// continue jumps to while_test_N, break to end_while_N.  The condition is
// evaluated as often and in the same order as above.  It is compiled at
// the head of the loop, as above, in the state the statements before it
// leave (its errors name the while line; the body finds the state the
// condition leaves), and its code is captured and written after the body.
void CompileWhile(StmtContext& c, std::string_view statement, bool emit) {
  HoldQueue(c);
  WriteCommentBox(c, "WHILE test");
  std::string condition = Between(c, statement, 5, StatementKind::kDo, "do");
  EnsureBlock(c);
  std::string top = NewLabel(c, "while");
  IntegerConstant constant;
  if (TestsAtBottom(c, emit) && !FoldInteger(c, condition, constant)) {
    std::string test = NewLabel(c, "while_test");
    std::string end = NewLabel(c, "end_while");
    StartLoop(c, end);
    BeginCapture(c);
    BranchOnTest(c, condition, "bne", top);
    std::vector<CapturedItem> code = EndCapture(c);
    EmitInstruction(c, "bra", test);
    EmitLabel(c, top);
    PushLoopTarget(c, test, true);
    PushLoopTarget(c, end, false);
    PushActionGroup(c, {{.kind = ActionKind::kLabel, .text = test},
                        {.kind = ActionKind::kCode, .code = std::move(code)},
                        {.kind = ActionKind::kLabel, .text = end},
                        {.kind = ActionKind::kPopTarget, .stack = LabelStack::kBreak},
                        {.kind = ActionKind::kPopTarget, .stack = LabelStack::kContinue}});
    return;
  }
  std::string end = NewLabel(c, "end_while");
  StartLoop(c, end);
  EmitLabel(c, top);
  PushLoopTarget(c, top, true);
  PushLoopTarget(c, end, false);
  BranchIfFalse(c, condition, emit, end);
  PushActionGroup(c, {{.kind = ActionKind::kInstruction, .text = "bra", .argument = top},
                      {.kind = ActionKind::kLabel, .text = end},
                      {.kind = ActionKind::kPopTarget, .stack = LabelStack::kBreak},
                      {.kind = ActionKind::kPopTarget, .stack = LabelStack::kContinue}});
}

// repeat S; ... until C;
//     comment box "REPEAT begin"
//   repeat_N:
//     <S; ...>                 ordinary statements, no block
//     comment box "UNTIL test"
//   repeat_test_N:
//     <C>  tst.S R  beq repeat_N
//   repeat_end_N:
// continue jumps to repeat_test_N, break to repeat_end_N.
void CompileRepeat(StmtContext& c, std::string_view, bool) {
  WriteCommentBox(c, "REPEAT begin");
  const uint8_t depth = NestingKind(c, ActionGroupDepth(c));
  std::string loop = NewLabel(c, "repeat");
  c.hooks.loopStarts(c);
  EmitLabel(c, loop);
  PushLabel(c, loop, depth, LabelStack::kRepeat);
  std::string test = NewLabel(c, "repeat_test");
  PushLabel(c, test, depth, LabelStack::kRepeat);
  PushLoopTarget(c, test, true);
  std::string end = NewLabel(c, "repeat_end");
  c.hooks.loopExit(c, end);
  PushLabel(c, end, depth, LabelStack::kRepeat);
  PushLoopTarget(c, end, false);
  HoldQueue(c);
}

void CompileUntil(StmtContext& c, std::string_view statement, bool emit) {
  WriteCommentBox(c, "UNTIL test");
  std::string condition = Trim(statement.substr(std::min<size_t>(5, statement.size())));
  if (EndsWith(condition, ";")) condition = TrimRight(condition.substr(0, condition.size() - 1));
  uint8_t depth = 0;
  std::string end = PopLabel(c, LabelStack::kRepeat, &depth);
  if (Pos("repeat", end) == 0 || depth != ActionGroupDepth(c))
    ErrorByText(c, kMisplacedUntil);
  std::string test = PopLabel(c, LabelStack::kRepeat);
  std::string loop = PopLabel(c, LabelStack::kRepeat);
  PopLabel(c, LabelStack::kBreak);
  PopLabel(c, LabelStack::kContinue);
  EmitLabel(c, test);
  BranchIfFalse(c, condition, emit, loop);
  EmitLabel(c, end);
  ReleaseQueue(c);
}

// for v := A to B do S            (down to: >=, >, -1)
//     comment box "Start of a for loop"
//     <v := A>
//     <v <= B>  tst.w R  beq for_exit_N        before the first pass
//   for_begin_N:
//     <S>
//   for_continue_N:
//     <v < B>   tst.w R  beq for_exit_N        after every pass
//     <v := v + 1>
//     bra for_begin_N
//   for_exit_N:
// The body runs once for each value from A to B, none when A lies beyond
// B.  The limit is evaluated anew before the first pass and after every
// pass; the variable is stepped only while it lies below the limit, so a
// loop up to the largest value of its type (or down to the smallest) ends
// without wrapping.  The comparisons are made at the wider size of the
// variable and the limit (ForCompareSize); when that is wider than the
// variable, a limit beyond the variable's range (a longint limit of an
// integer variable, an integer limit of a char) could never be reached, and
// a second test after every pass ends the loop at the variable's largest
// (smallest) value.  A start and limit that are both constants decide the
// first test at compile time.
//
// With the optimizer the step stands before the body, and the last test
// after every pass branches back to it while the variable lies within:
//     <v := A>
//     <v <= B>  tst.w R  beq for_exit_N        before the first pass
//     bra for_begin_N
//   for_step_N:
//     <v := v + 1>
//   for_begin_N:
//     <S>
//   for_continue_N:
//     <v < B>   tst.w R  bne for_step_N        after every pass
//   for_exit_N:
// (with the second test: <v < B> ... beq for_exit_N, then
// <v < largest> ... bne for_step_N).  The tests run as often and in the
// same order, and the step between the same two of them, as above: the
// values of the variable and of the limit, and the variable's last value,
// are the same.
void CompileFor(StmtContext& c, std::string_view statement, bool emit) {
  WriteCommentBox(c, "Start of a for loop");
  ForHead h = ParseForHead(c, statement);
  MemberEntry* variable = h.variable.empty() ? nullptr : FindVariable(c, h.variable);
  if (!variable) ErrorByText(c, Naming(kUnknownForVariable, h.variable), h.variable);
  const uint8_t type = variable->typeCode == kArray ? variable->elementType : variable->typeCode;
  // A for loop counts through the values of an integer type.
  if (type != kByte && type != kInteger && type != kLongint && type != kChar && type != kDword &&
      type != kShortint && type != kBoolean)
    ErrorByText(c, Naming(kWrongDatatypes, TypeWord(type)));
  const SizeLetter variableSize = LetterOfType(c, type);
  // A real limit would be compared as an integer, word for word: refused
  // like a real start value.
  const ExprMode limitMode = DecideMode(c, -1, SizeLetter::kNone, h.limit);
  if (limitMode.real)
    ErrorByText(c, Naming(kWrongDatatypes,
                          std::string(TypeWord(type)) + " and " + std::string(TypeWord(kReal))));
  const SizeLetter size = ForCompareSize(variableSize, limitMode.size);
  HoldQueue(c);
  EnsureBlock(c);
  CompileAssignment(c, h.assignment + ";", emit);
  std::string next = NewLabel(c, "for_continue");
  PushLoopTarget(c, next, true);
  std::string exit = NewLabel(c, "for_exit");
  // The assignment's lines, still held, belong to the loop.
  StartLoop(c, exit);
  PushLoopTarget(c, exit, false);
  std::string begin = NewLabel(c, "for_begin");

  const std::string limit = WholeOperand(h.limit);
  const TypeRange range = RangeOfType(type);
  const int64_t extreme = h.down ? range.low : range.high;
  IntegerConstant start, last;
  const bool constantLimit = FoldInteger(c, h.limit, last);
  std::string startText = Trim(CopyFrom(h.assignment, Pos(":=", h.assignment) + 2));
  if (constantLimit && FoldInteger(c, startText, start)) {
    if (h.down ? start.exact < last.exact : start.exact > last.exact) EmitInstruction(c, "bra", exit);
  } else {
    SetSizeLetter(c, size);
    std::string tested = CompileExpression(c, h.variable + (h.down ? ">=" : "<=") + limit, emit);
    WriteLine(c, "  tst." + SizeText(size) + " " + tested + "\r\n  beq " + exit);
  }
  ForEnd end;
  end.variable = h.variable;
  end.limit = limit;
  end.next = next;
  end.exit = exit;
  end.begin = begin;
  end.size = size;
  end.down = h.down;
  end.extreme = extreme;
  // A limit of a wider type may lie beyond the variable's range: the loop
  // ends at the variable's extreme value instead of stepping past it.
  end.guard = size != variableSize &&
              (!constantLimit || (h.down ? last.exact < extreme : last.exact > extreme));
  if (TestsAtBottom(c, emit)) WriteStepBeforeBody(c, end);
  EmitLabel(c, begin);
  PushActionGroup(c, ForEndGroup(end));
}

// break; continue; exit; halt;
//     jsr deridu::DisableTry     once for each try statement the jump leaves
//     bra TARGET
// break: the innermost loop's or case's end; continue: the innermost loop's
// test; exit: as break inside a loop or case, else the routine's exit code
// (in the main program the program's end); halt: the program's end (from
// a routine with the Pascal stack as the main program left it:
//     move.l __pascal_halt_stack,a6).
void CompileJump(StmtContext& c, std::string_view statement, bool) {
  const std::string word = LeadingWord(statement);
  const std::string text = Trim(statement);
  const std::string shown = EndsWith(text, ";") ? TrimRight(text.substr(0, text.size() - 1)) : text;
  if (shown != word) ErrorByText(c, "Invalid \"" + shown + "\"");
  std::string target;
  int leaves = 0;
  uint8_t depth = 0;
  if (word == "halt") {
    target = "__pascal_end_of_program";
    leaves = OpenTryStatements(c);
    if (c.sym.inProcedure) {
      EmitDisableTry(c, leaves);
      leaves = 0;
      EmitInstruction(c, "move.l", std::string(kHaltStack) + ",a6");
      c.stmt.haltInRoutine = true;
    }
  } else if (word == "continue" || LabelDepth(c, LabelStack::kBreak) > 0 || word == "break") {
    target = PeekLabel(c, word == "continue" ? LabelStack::kContinue : LabelStack::kBreak, &depth);
    if (target.empty()) ErrorByText(c, "Invalid \"" + word + "\"");
    leaves = OpenTryStatements(c) - depth;
  } else {  // exit outside every loop and case
    leaves = OpenTryStatements(c);
    if (c.sym.inProcedure || (c.out.compilingUnit && c.block.mainBlock)) {
      if (c.stmt.exitLabel.empty()) c.stmt.exitLabel = NewLabel(c, "exit");
      target = c.stmt.exitLabel;
    } else {
      target = "__pascal_end_of_program";
    }
  }
  EmitDisableTry(c, leaves);
  // The end of the program may lie beyond the 32 KB a bra reaches (the
  // rest of the main program, or all of it from a routine): jmp reaches it
  // always.
  EmitInstruction(c, target == "__pascal_end_of_program" ? "jmp" : "bra", target);
}

}  // namespace kv
