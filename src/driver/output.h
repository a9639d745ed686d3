// The assembly output writer.
//
// Every assembly line kv produces goes through WriteLine: the peephole
// optimizer rewrites it, then it goes to the output file, or into the unit
// file while a unit is compiled.  The output file is the assembly file
// (base + ".asm") or, while a routine body is compiled, the holding file
// (base + ".kvp"), which the driver appends to the assembly file at the end;
// so the main program's code comes first, then all routine and unit code.
// One text may hold several lines separated by CR LF; the writer adds the
// final CR LF.  Also here: the file tests and stamps the driver and the uses
// clause need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/textfile.h"

namespace kv {

struct Compiler;

struct OutputState {
  platform::OutFile file;  // the assembly file or the holding file
};

std::string AssemblyFileName(const Compiler& c);  // base + ".asm"
std::string HoldingFileName(const Compiler& c);   // base + ".kvp"

void WriteLine(Compiler& c, std::string_view text);
void WriteText(Compiler& c, std::string_view text);  // no line break, no optimizer
void WriteChar(Compiler& c, char ch);
void WriteCommentBox(Compiler& c, std::string_view text);

void OpenOutput(Compiler& c, const std::string& name, platform::OutFile::Mode mode);
void CloseOutput(Compiler& c);
void CloseOutputQuietly(Compiler& c);
void SwitchToHoldingFile(Compiler& c);
void SwitchToAssemblyFile(Compiler& c);

bool FileExists(const std::string& name);
uint32_t FileTime(const std::string& name);
bool IsNewer(const std::string& a, const std::string& b);
void CopyFileTime(const std::string& source, const std::string& target);

}  // namespace kv
