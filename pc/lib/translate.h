// From kv's output (A68k syntax of the Fargo tool chain) to GNU as in MRI
// mode.  Only spellings change, never the code:
//
//   "text"            -> 'text' (a ' inside becomes '', a doubled " one ",
//                        a byte above 127 a numeric item: "a\xc9" gives
//                        'a',201), an empty "" vanishes with one comma;
//                        except after INCBIN, whose path keeps its double
//                        quotes and gets / for \.
//   lib::routine      -> lib__routine      (library calls, all targets
//   lib[routine]      -> lib__routine       but Fargo 1 / Fargo 1)
//   lib@XXXX          -> lib__XXXX         (library exports)
//   include, xdef, xref, @macro, reloc_open, reloc_close, add_library
//                     -> dropped (frame lines only the shell needs; the
//                        empty line keeps the line numbers)
//   END               -> "  xdef _main,_comment,__pascal_function_result"
//                        followed by "  end" (the start-up module needs
//                        the three symbols)
//   comments          -> dropped (text after ; outside quotes)
//   acc, cc, mask, fp0, vbr, ... (register names of other m68k models and
//   ColdFire, which GNU as reads as registers even for a plain 68000)
//                     -> acc__kv ... in labels and operands (never the
//                        opcode, so the instruction scc stays scc), since
//                        kv may declare them; the 68000's own register
//                        names are kept
//
// Line n of the output is line n of the input; the line ending (CR LF or
// LF) is removed.
#pragma once

#include <string>
#include <vector>

namespace kvrun {

struct Translation {
  std::vector<std::string> lines;  // GNU as source, one entry per line
  bool sawEnd = false;             // the input had its END line
};

// The symbol under which the translation has GNU as define a name of kv's
// output: the name itself, or name + "__kv" for a name that GNU as reads
// as a register ("acc" gives "acc__kv", any letter case).
std::string GnuSymbol(const std::string& name);

// One line of kv output, translated (without the END handling).
std::string TranslateLine(const std::string& line);

// A whole kv output file.
Translation TranslateProgram(const std::string& text);

// The line of the symbols that the start-up module needs.
extern const char* const kStartupExports;

}  // namespace kvrun
