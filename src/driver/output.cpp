// The assembly output writer: see output.h.
#include "driver/output.h"

#include "driver/compiler.h"
#include "opt/peephole.h"
#include "source/text.h"
#include "units/unitfile.h"

namespace kv {

std::string AssemblyFileName(const Compiler& c) { return c.driver.sourceName + ".asm"; }
std::string HoldingFileName(const Compiler& c) { return c.driver.sourceName + ".kvp"; }

// WriteLine: the optimizer rewrites the text; a unit being compiled gets it
// in its unit file, a program in its output file with a final CR LF.
void WriteLine(Compiler& c, std::string_view text) {
  std::string optimized = OptimizeText(text);
  if (c.driver.compilingUnit) {
    WriteUnitLine(c, optimized);
    return;
  }
  optimized += "\r\n";
  c.out.file.Write(optimized);
}

void WriteText(Compiler& c, std::string_view text) {
  if (!c.driver.compilingUnit) c.out.file.Write(text);
}

void WriteChar(Compiler& c, char ch) { WriteText(c, std::string_view(&ch, 1)); }

// One item of five lines: empty, stars, ";" + text, stars, empty.  It begins
// with CR LF ";", so the optimizer passes it unchanged.
void WriteCommentBox(Compiler& c, std::string_view text) {
  std::string stars = ";" + std::string(69, '*');
  WriteLine(c, "\r\n" + stars + "\r\n;" + std::string(text) + "\r\n" + stars + "\r\n");
}

void OpenOutput(Compiler& c, const std::string& name, platform::OutFile::Mode mode) {
  c.out.file.Open(name, mode);
}

void CloseOutput(Compiler& c) { c.out.file.Close(); }

void CloseOutputQuietly(Compiler& c) {
  if (!c.driver.compilingUnit) c.out.file.CloseQuietly();
}

void SwitchToHoldingFile(Compiler& c) {
  if (c.driver.compilingUnit) return;
  CloseOutputQuietly(c);
  c.out.file.Open(HoldingFileName(c), platform::OutFile::Mode::Append);
}

void SwitchToAssemblyFile(Compiler& c) {
  if (c.driver.compilingUnit) return;
  c.out.file.Close();
  c.out.file.Open(AssemblyFileName(c), platform::OutFile::Mode::Append);
}

bool FileExists(const std::string& name) {
  return !name.empty() && platform::IsRegularFile(platform::HostPath(name));
}

uint32_t FileTime(const std::string& name) {
  try {
    return platform::FileStamp(platform::HostPath(name));
  } catch (platform::IoError& e) {
    throw platform::IoError{name, e.reason};
  }
}

// Date words compared signed, time words unsigned, as 32-bit values.
bool IsNewer(const std::string& a, const std::string& b) {
  uint32_t ta = FileTime(a), tb = FileTime(b);
  int16_t da = int16_t(ta >> 16), db = int16_t(tb >> 16);
  if (da != db) return da > db;
  return (ta & 0xffff) > (tb & 0xffff);
}

void CopyFileTime(const std::string& source, const std::string& target) {
  uint32_t stamp = FileTime(source);
  try {
    platform::SetFileStamp(platform::HostPath(target), stamp);
  } catch (platform::IoError& e) {
    throw platform::IoError{target, e.reason};
  }
}

}  // namespace kv
