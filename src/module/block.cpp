// Block entry and exit code: see block.h.
//
// begin at depth 0 opens one of four bodies:
//   library definition routine   "_name:" only (its lines are bindings)
//   routine                      holding file; label, entry box, movem,
//                                locals, frame pointer
//   unit initialisation          "_" + unit + "_main" as a routine of its own
//   main program                 _main: registers the program with deridu
// Any other begin is an inner block, counted; a block that no statement
// opened (a plain begin ... end; inside a body) pushes an empty action
// group, so its end carries out nothing of the enclosing statement's.
// The end of an inner block pops the innermost action group and carries
// out its entries by kind (labels, branches, conditions, steps of a for
// loop, the check for an else).
#include "module/block.h"

#include "decl/routine.h"
#include "module/module_context.h"
#include "expr/access.h"
#include "expr/assign.h"
#include "expr/expression.h"
#include "text/text.h"
#include "stmt/control.h"

namespace kv {
namespace {

// The registers a routine saves without the optimizer.
constexpr std::string_view kEveryRegister = "d0-d7/a0-a6";

// A routine body:
//   _name:
//   <EntryText>
//     movem.l d0-d7/a0-a6,-(a7)
//     lea _name(PC),a4      ; The library's data   (in a library: _library
//     adda.l #_library-_name,a4                     through the routine's own label)
//     lea -LOCALS(a6),a6    ; Local variables     (when there are locals)
//     move.l a6,a5
//
// With the optimizer, a routine of a program or a library saves only the
// registers its body writes: the body is held from the movem on, and the
// movem is written with its register list when the routine ends
// (RoutineExit).  A library's exported routine, which callers from outside
// reach, and a unit's routine (its lines go to the unit file as they come)
// save every register.
void RoutineEntry(ModuleContext& c) {
  SymbolEntry& routine = *c.sym.currentProcedure;
  if (c.out.compilingUnit) WriteBodyStart(c, routine);
  SwitchToHoldingFile(c);
  WriteCommentBox(c, "Procedure " + routine.name);
  EmitLabel(c, RoutineLabel(routine.name));
  WriteCommentBox(c, "Entrypoint of the procedure");
  WriteLine(c, c.header.entryText);
  if (c.out.optimize && !c.out.compilingUnit && !routine.exported)
    HoldRoutineBody(c, "  movem.l " + std::string(kEveryRegister) + ",-(a7)");
  else
    EmitInstruction(c, "movem.l", std::string(kEveryRegister) + ",-(a7)");
  // A library's routine runs with its caller's a4: it sets its own data
  // base (the movem above saved the caller's, the one at the exit gives it
  // back).
  if (c.module.isLibrary) {
    const std::string self = RoutineLabel(routine.name);
    EmitInstruction(c, "lea", self + "(PC),a4", "    ; The library's data");
    EmitInstruction(c, "adda.l", "#_library-" + self + ",a4");
  }
  int locals = LocalBytes(c);
  if (locals > 0)
    EmitInstruction(c, "lea", NumberText(-locals) + "(a6),a6", "    ; Local variables");
  EmitInstruction(c, "move.l", "a6,a5");
  routine.defined = 1;
  ++c.block.depth;
}

// The unit's initialisation routine "_" + unit + "_main".
void UnitEntry(ModuleContext& c) {
  CompileUnitInitHeader(c);
  SymbolEntry& routine = *c.sym.procedures.tail;
  WriteBodyStart(c, routine);
  WriteCommentBox(c, "Entrypoint of this unit");
  EmitLabel(c, RoutineLabel(routine.name));
  EmitInstruction(c, "movem.l", "d0-d7/a0-a6,-(a7)");
  c.block.mainBlock = true;
  routine.defined = 1;
  LeaveRoutine(c);
  ++c.block.depth;
}

// The address of a label after the main program's code (its end, the data)
// into an address register.  «lea label(PC)» reaches 32 KB only, and the
// code between _main and these labels is not known yet when _main is
// written; «lea _main(PC)» is near whatever follows, and the difference of
// two labels of the program is a long constant of any size.
void LoadFromEntry(ModuleContext& c, const std::string& label, const char* reg) {
  EmitInstruction(c, "lea", std::string("_main(PC),") + reg);
  EmitInstruction(c, "adda.l", "#" + label + "-_main," + reg);
}

// _main: the Pascal stack size in d0, the exit path in a5, the function
// result variable in a4 for register_pascal_program; then the system stack
// is kept on the Pascal stack, a4 becomes the global data base and every
// used unit's initialisation routine is called.
void ProgramEntry(ModuleContext& c) {
  WriteCommentBox(c, "Entrypoint of the program");
  EmitLabel(c, "_main");
  WriteLine(c, "; Register the program\r\n  move.w #" + NumberText(c.pre.pascalStackSize) + ",d0");
  LoadFromEntry(c, "__pascal_end_of_program", "a5");
  LoadFromEntry(c, std::string(kResultLabel), "a4");
  EmitLibraryCall(c, "deridu", "register_pascal_program");
  EmitInstruction(c, "move.l", "a7,-(a6)");
  LoadFromEntry(c, "_comment", "a4");
  // A routine halts: it finds the program's end with this stack.
  if (c.stmt.haltInRoutine) EmitInstruction(c, "move.l", "a6,__pascal_halt_stack");
  c.hooks.callUnitInits(c);
  WriteCommentBox(c, "Your program starts here");
  c.block.mainBlock = true;
  ++c.block.depth;
}

// The entry of a library's exported routine, through which callers from
// outside reach it: for the time of the call the run-time library writes
// its results to the library's result variable, which the library's code
// reads; a function's result goes back to the caller's variable, and in d0
// when it has at most four bytes.
//   _NAME__entry:
//     pea __pascal_function_result(PC)
//     jsr deridu::EnterLibrary
//     bsr _NAME
//     move.SIZE __pascal_function_result,d0    (a result of at most 4 bytes)
//     jsr deridu::LeaveLibrary
//     rts
void WriteExportEntry(ModuleContext& c, const SymbolEntry& routine) {
  EmitLabel(c, ExportEntryLabel(routine.name));
  EmitInstruction(c, "pea", std::string(kResultLabel) + "(PC)");
  EmitLibraryCall(c, "deridu", "EnterLibrary");
  WriteLine(c, "  bsr _" + LowerCase(routine.name));
  if (routine.result && routine.result->size <= 4)
    EmitInstruction(c, "move." + SizeText(LetterOfType(c, routine.resultType)),
                    std::string(kResultLabel) + ",d0");
  EmitLibraryCall(c, "deridu", "LeaveLibrary");
  WriteLine(c, "  rts");
}

// The restore of the registers the routine saved.  A held body (see
// RoutineEntry) gets the save of the registers it writes, none when it
// writes none, every register when it holds an asm section; the registers
// its locals stay in (the promoteLocals hook) are among those it writes.
void RestoreRegisters(ModuleContext& c) {
  std::string saved(kEveryRegister);
  if (HoldingRoutineBody(c)) {
    if (!HeldBodySavesAll(c)) {
      if (std::string promoted = c.hooks.promoteLocals(c, HeldRoutineBody(c)); !promoted.empty())
        ReplaceHeldRoutineBody(c, std::move(promoted));
      saved = c.hooks.savedRegisters(c, HeldRoutineBody(c));
    }
    ReleaseRoutineBody(c, saved.empty() ? "" : "  movem.l " + saved + ",-(a7)");
  }
  if (!saved.empty()) EmitInstruction(c, "movem.l", "(a7)+," + saved);
}

// The end of a routine body: store a function's result, restore the
// registers, pop the parameters, return.
void RoutineExit(ModuleContext& c) {
  SymbolEntry& routine = *c.sym.currentProcedure;
  WriteCommentBox(c, "End of the procedure");
  // The target of the routine's exit statements.
  if (const std::string exit = TakeExitLabel(c); !exit.empty()) EmitLabel(c, exit);
  if (c.header.isFunction) {
    WriteLine(c, "; Save result of the function in a temporarly variable");
    if (MemberEntry* result = FindMember(c, c.header.functionName, c.sym.locals)) {
      std::string offset = NumberText(result->offset);
      if (result->size > 4) {
        WriteLine(c, "  lea " + offset + "(a5),a0\r\n  move.l a0," + std::string(kResultLabel));
        EmitLibraryCall(c, "deridu", "MoveArea");
      } else {
        EmitInstruction(c, "move." + SizeText(LetterOfType(c, result->typeCode)),
                        offset + "(a5)," + std::string(kResultLabel));
      }
    }
  }
  RestoreRegisters(c);
  WriteLine(c, "; Restoring of the internal pascalstack");
  if ((routine.params.head && !routine.params.head->name.empty()) || routine.level > 0)
    EmitInstruction(c, "lea", NumberText(ParameterBytes(routine)) + "(a6),a6");
  WriteLine(c, c.header.returnInstruction);
  if (routine.exported) WriteExportEntry(c, routine);
  --c.block.depth;
  CloseRoutine(c);
  if (c.out.compilingUnit) WriteBodyEnd(c);
  SwitchToAssemblyFile(c);
}

void MainExit(ModuleContext& c) {
  if (c.out.compilingUnit) {
    WriteCommentBox(c, "Return of the libraryintializationroutine");
    if (const std::string exit = TakeExitLabel(c); !exit.empty()) EmitLabel(c, exit);
    c.block.moduleEnded = true;
    WriteLine(c, "  movem.l (a7)+,d0-d7/a0-a6\r\n  rts");
    WriteBodyEnd(c);
  } else {
    WriteCommentBox(c, "End of this program");
    EmitLabel(c, "__pascal_end_of_program");
    EmitLibraryCall(c, "deridu", "handle_exceptions");
    WriteLine(c, "  move.l (a6),a7\r\n  rts");
    c.block.mainBlock = false;
    c.block.moduleEnded = true;
  }
  --c.block.depth;
}

// Carries out the innermost action group, entry by entry in its order.  A
// plain block's empty group does nothing, not even release the deferred
// lines: they were held by the statement whose group is still waiting.
// The statement that owns the group ends with it, and releases the
// deferred lines it held, unless its end comes later, with an else part:
// an if whose then part is followed by else (the else part's group, which
// this one pushes, ends it), a try block (its else part's group, pushed
// below this one by the try, ends it).
void CarryOutGroup(ModuleContext& c, bool generate) {
  const ActionGroup group = PopActionGroup(c);
  if (group.empty()) return;
  std::string elseLabel, operand;
  bool elseFollows = false;
  for (const BlockAction& action : group) {
    switch (action.kind) {
      case ActionKind::kLabel: EmitLabel(c, action.text); break;
      case ActionKind::kInstruction: EmitInstruction(c, action.text, action.argument); break;
      case ActionKind::kCondition: operand = CompileExpression(c, action.text, generate); break;
      case ActionKind::kTest:
        EmitInstruction(c, "tst." + SizeText(action.size == SizeLetter::kNone ? SizeLetter::kWord : action.size),
                        operand);
        break;
      case ActionKind::kAssignment: CompileAssignment(c, action.text, generate); break;
      case ActionKind::kSize: SetSizeLetter(c, action.size); break;
      case ActionKind::kLibraryCall: EmitLibraryCall(c, action.text, action.argument); break;
      case ActionKind::kPopTarget: PopLabel(c, action.stack); break;
      case ActionKind::kCode: WriteCaptured(c, action.code); break;
      case ActionKind::kExpressionState: {
        ExpressionSettings settings = TakeExpressionSettings(c);
        settings.size = action.size;
        settings.real = action.real;
        settings.assignTarget = action.text;
        SetExpressionSettings(c, settings);
        break;
      }
      case ActionKind::kRequireElse: {
        std::string next = ReadStatement(c);
        if (next != "else") ErrorByText(c, "ELSE necessary");
        PutBackStatement(c, next);
        elseFollows = true;
        break;
      }
      case ActionKind::kOptionalElse: {
        std::string next = ReadStatement(c);
        PutBackStatement(c, next);
        if (next == "else") {
          elseLabel = NewLabel(c, "end_else");
          EmitInstruction(c, "bra", elseLabel);
          elseFollows = true;
        }
        break;
      }
    }
  }
  if (!elseLabel.empty()) PushActionGroup(c, {{.kind = ActionKind::kLabel, .text = elseLabel}});
  SetElsePending(c, elseFollows);
  if (!elseFollows) ReleaseQueue(c);
}

}  // namespace

void BlockBegin(ModuleContext& c, std::string_view, bool) {
  bool owned = TakeOwnedBlock(c);
  if (c.block.depth == 0) {
    // A library has no entry point (and no _comment for the main program's
    // a4), whether it exports routines or not.
    if (!c.sym.inProcedure && c.module.isLibrary)
      ErrorByText(c, "\"end.\" necessary, no mainmodules are allowed in libraries");
    if (c.out.isLibraryDefinition && c.sym.inProcedure) {
      WriteBodyStart(c, *c.sym.currentProcedure);
      EmitLabel(c, "_" + c.sym.currentProcedure->name);
      ++c.block.depth;
    } else if (c.sym.inProcedure) {
      RoutineEntry(c);
    } else if (c.out.compilingUnit) {
      UnitEntry(c);
    } else {
      ProgramEntry(c);
    }
    return;
  }
  ++c.block.depth;
  if (!owned) PushActionGroup(c, {});
}

void BlockEnd(ModuleContext& c, std::string_view statement, bool generate) {
  std::string s(statement);
  // "end." closes the module: inside a nested block, or as the end of a
  // routine body, it would end the module with the main program missing.
  if (CharAt(s, 4) == '.' && (c.block.depth > 1 || (c.sym.inProcedure && c.block.depth == 1)))
    ErrorByText(c, "Wrong \"end.\" ( \"end;\" necessary )");
  // A repeat opened inside the block that ends has no until.
  CheckRepeatsClosed(c);
  if (c.sym.inProcedure && c.block.depth == 1) {
    if (c.out.isLibraryDefinition) {
      WriteBodyEnd(c);
      c.block.depth = 0;
      LeaveRoutine(c);
    } else {
      RoutineExit(c);
    }
  } else if (c.block.mainBlock && c.block.depth == 1) {
    MainExit(c);
  } else if (c.block.depth > 1) {
    --c.block.depth;
    CarryOutGroup(c, generate);
  }
  if (s == "end.") c.block.moduleEnded = true;
}

void CompileEnd(ModuleContext& c, std::string_view statement) {
  if (c.out.compilingUnit && c.block.depth == 0)
    c.block.moduleEnded = true;
  else
    BlockEnd(c, statement, true);
}

// An asm line split at the end of its section: the assembly before the
// closing "end" (all of the line when it has none) and what follows it.
// The closing "end" of an asm section, in any letter case: a line that
// begins with the word end («end», «end;», «END; x := 1;»), or a line
// whose last word is «end;» («nop end;», the one-line «asm nop end;»).
// The assembler's own END directive can therefore never reach the output,
// where it would make the assembler ignore everything after it.  «end.»
// cannot close an asm section: the block that holds it needs its own end.
AsmLine SplitAsmLine(const std::string& line) {
  AsmLine a;
  std::string t = Trim(line);  // as written: tabs stay in the code
  std::string lower = LowerCase(t);
  for (char& ch : lower)
    if (ch == '\t') ch = ' ';
  auto endWordAt = [&](size_t i) {
    return lower.compare(i, 3, "end") == 0 && (i == 0 || !IsNameCharacter(lower[i - 1])) &&
           (i + 3 >= lower.size() || !IsNameCharacter(lower[i + 3]));
  };
  if (endWordAt(0)) {
    std::string after = Trim(t.substr(3));
    if (StartsWith(after, ".")) {
      a.endDot = true;
      return a;
    }
    if (after.empty() || StartsWith(after, ";")) {
      a.closes = true;
      a.rest = after.empty() ? "" : Trim(after.substr(1));
      return a;
    }
  }
  if (EndsWith(lower, ";")) {
    std::string head = TrimRight(t.substr(0, t.size() - 1));
    if (head.size() > 3 && endWordAt(head.size() - 3)) {
      a.closes = true;
      a.code = TrimRight(head.substr(0, head.size() - 3));
      return a;
    }
  }
  a.code = t;
  return a;
}

// asm ... end;  Every line up to the closing end is copied: labels as they
// stand, instructions indented.  In a routine marked assembler the section
// is the routine's body, with its entry and exit code around it.
void AsmSection(ModuleContext& c, bool generate) {
  bool body = c.sym.inProcedure && c.block.depth == 0 && c.sym.currentProcedure &&
              c.sym.currentProcedure->assembler;
  if (body) BlockBegin(c, "", generate);
  WriteCommentBox(c, " The following section is an assemblypart");
  // Its register use is the programmer's: the routine saves every register.
  SaveEveryRegister(c);
  SetTerminator(c, '\r');
  for (;;) {
    std::string line = ReadStatement(c);
    // The source ended inside the section.
    if (line.empty()) ErrorByNumber(c, ErrorNumber::kFileEndsWrong);
    AsmLine a = SplitAsmLine(line);
    if (a.endDot) ErrorByText(c, "Wrong \"end.\" ( \"end;\" necessary )");
    if (!a.code.empty()) WriteLine(c, EndsWith(a.code, ":") ? a.code : "  " + a.code);
    if (!a.closes) continue;
    if (!a.rest.empty()) InjectText(c, a.rest);
    break;
  }
  WriteCommentBox(c, " End of the assemblysection");
  SetTerminator(c, ';');
  if (body) BlockEnd(c, "end;", generate);
}

}  // namespace kv
