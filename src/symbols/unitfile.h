// The unit file (.KVU): its byte layout, the writing operations called
// while a unit is compiled, and the bounded reading operations of import
// and linking.
//
// Layout: the signature "Kestrovanta File, V0.35" CR LF (25 bytes); the kind
// text "Unitfile" or "Librarydefinition"; 0x00; the unit's name; 0x00; the
// target model byte; the library-definition byte (1 or 0); the records in
// source order; 0xFF.  A record starts with its tag byte (RecordTag); the
// symbol records are the 151- and 204-byte images of record_layout.h.
//
// Writing: the whole file is built in memory while the unit compiles and
// written only by FinishUnitFile, under a temporary name in the unit
// directory that is then renamed over the old file.  A compilation that
// fails or is abandoned therefore leaves the previous .KVU (or none) as it
// was.  Inside a body (between 0x95 and its 0xFE) there are only assembly
// lines: a member record that arises while a body is written (a string
// literal's variable, a routine's typed constant) is held back and written
// directly after the body's 0xFE.  An output line outside any body belongs
// to no routine and is not stored.  A directive inside a body splits it: the
// body ends, the directive record follows at the top level, and the body
// goes on after it under a body start of the same routine.  So a body's
// conditional sections are records that import and linking replay like the
// declarations' (a section whose condition fails for the importing
// compilation is passed, its code with it), and a reader that knows nothing
// of the split sees bodies of one routine that it links one after another.
//
// Reading: a file is read whole into memory when it is opened and every
// read is checked against its end: a truncated file, a byte that is no tag
// where a record must start, a file over 65,535 bytes each end the run with
// "Unitfile "PATH" is damaged ..." (exit status 1).  The number of unit
// files open at once, the one being written included, is bounded far
// above the deepest chain of units a compilation can hold.
//
// A unit compiled from a source has its unit file beside that source
// (UnitFileBeside); the signature names the version of the format, and a
// file of another version is not read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/record_layout.h"

namespace kv {

struct SymbolContext;
struct MemberEntry;
struct SymbolEntry;

inline constexpr std::string_view kUnitSignature = "Kestrovanta File, V0.35\r\n";
inline constexpr std::string_view kUnitVersion = "V0.35";  // as the signature names it
inline constexpr size_t kUnitFileLimit = 65535;  // the largest unit file
inline constexpr size_t kUnitLineLimit = 65535;  // a code line of a unit file
// Open at once, written and read: more than a compilation's units.
inline constexpr size_t kOpenUnitFileLimit = 130;

enum RecordTag : uint8_t {
  kTagMember = 0x90,
  kTagProcedure = 0x91,
  kTagLibraryDefinition = 0x92,
  kTagInterface = 0x93,
  kTagImplementation = 0x94,
  kTagBodyStart = 0x95,
  kTagProcedureEnd = 0x96,
  kTagDirective = 0x97,
  kTagSynonym = 0x98,
  kTagUsedUnit = 0x99,
  kTagTypeMember = 0x9A,
  kTagBodyEnd = 0xFE,
  kTagEndOfFile = 0xFF,
};

// What ReadTag returns for a tag.
enum class RecordKind : uint8_t {
  kMark = 0,          // interface or implementation mark
  kProcedure = 1,     // 0x91 and a SymbolEntry image
  kMember = 2,        // 0x90 and a MemberEntry image
  kEndOfFile = 3,
  kProcedureEnd = 4,
  kBodyStart = 5,     // assembly lines through 0xFE
  kDirective = 6,     // "%", the directive, 0xFE
  kSynonym = 7,       // 0x98 and a SymbolEntry image
  kUsedUnit = 8,      // 11 bytes: length, 10 characters
  kTypeMember = 9,    // 0x9A and a MemberEntry image
};

struct UnitWriter {
  std::string path;     // the .KVU as the module header named it
  std::string bytes;    // the file so far
  bool inBody = false;  // between 0x95 and its 0xFE
  std::string heldBack; // member records made inside the open body
  std::string bodyStart; // the open body's start group, to go on after a split
};

struct UnitReader {
  std::string path;      // the file as found
  std::string unitName;  // the name it is imported under
  std::string bytes;
  size_t position = 0;
};

// The unit files of the file being compiled, held in memory (no file stays
// open between records); a default UnitFileState is the state at its
// start: no unit file written or read (an abandoned compilation drops its
// writer, imports end their reading).
struct UnitFileState {
  std::optional<UnitWriter> writer;  // the unit being compiled
  std::vector<UnitReader> readers;   // files being read, innermost last
};

// ---------------------------------------------------------------- writing
void CreateUnitFile(SymbolContext& c, const std::string& path, bool isLibraryDefinition,
                    std::string_view unitName, int targetModel);
// After the last statement of a unit that compiled without error: 0xFF,
// then the file is written under a temporary name and renamed into place.
void FinishUnitFile(SymbolContext& c);
// A compilation abandoned for a restart: nothing is written.
void AbandonUnitFile(SymbolContext& c);
void WriteMark(SymbolContext& c, std::string_view statement);
void WriteProcedureRecord(SymbolContext& c, const SymbolEntry& entry);
void WriteMemberRecords(SymbolContext& c, const MemberEntry* member, bool followNext);
void WriteTypeRecords(SymbolContext& c, const MemberEntry* member, bool followNext);
void WriteBodyStart(SymbolContext& c, const SymbolEntry& entry);
void WriteBodyEnd(SymbolContext& c);
void WriteUnitLine(SymbolContext& c, std::string_view text);
// Inside a unit's body the directive splits the body (see above); a
// library definition's bodies, which hold parameter bindings, are not split.
void WriteDirectiveRecord(SymbolContext& c, std::string_view text);
void WriteSynonymRecord(SymbolContext& c, const SymbolEntry& entry);
void WriteUsedUnitRecord(SymbolContext& c, std::string_view name);
// The bytes of the unit file being written (for tests).
const std::string* UnitFileBytes(const SymbolContext& c);

// The unit file of the unit compiled from the source at sourcePath:
// unitName + ".KVU" in the source's directory.
std::string UnitFileBeside(std::string_view sourcePath, std::string_view unitName);

// ---------------------------------------------------------------- reading
// The version the signature at the start of bytes names ("V0.35"); empty
// when the bytes start with no signature of any version.
std::string UnitFileVersion(std::string_view bytes);
// The version of the unit file at path (UnitFileVersion of its head).
std::string ReadUnitFileVersion(const std::string& path);

// Opens the file at path (read whole) as the innermost unit file and reads
// its header through the second 0x00.  False when the first 25 bytes are
// not the signature.  The caller reads the target model and the
// library-definition byte.
bool OpenUnitFile(SymbolContext& c, const std::string& path, std::string_view unitName);
// Opens bytes held in memory the same way (tests, fuzzing).
bool OpenUnitBytes(SymbolContext& c, std::string bytes, const std::string& path,
                   std::string_view unitName);
void CloseUnitFile(SymbolContext& c);
// The target model byte of the header of the unit file at path; 0 when the
// file is no unit file or too short to hold one.
int StoredTargetModel(const std::string& path);
const std::string& CurrentUnitName(const SymbolContext& c);
const std::string& CurrentUnitPath(const SymbolContext& c);

uint8_t ReadByte(SymbolContext& c);
// The next record's kind; library-definition marks are passed, the
// interface and implementation marks set the interface flag.
RecordKind ReadTag(SymbolContext& c);
struct UnitText {
  std::string text;
  bool endedByLine = false;  // CR LF; false: the body end byte 0xFE
};
// Bytes up to a CR (its LF dropped) or a 0xFE, cut to maximum.
UnitText ReadText(SymbolContext& c, size_t maximum);
std::string ReadUsedUnitName(SymbolContext& c);
// 154 bytes: 0x91, the entry, 0x96, 0x95.
void SkipBodyStart(SymbolContext& c);
// Through the next 0xFE.
void SkipThroughBodyEnd(SymbolContext& c);
// Steps over the payload of a record of that kind, unread.
void SkipRecord(SymbolContext& c, RecordKind kind);
// The image after a tag, unpacked into entry; returns its links.
SymbolLinks ReadSymbolImage(SymbolContext& c, SymbolEntry& entry);
MemberLinks ReadMemberImage(SymbolContext& c, MemberEntry& entry);
// The tag of a member record that must follow (0x90 or 0x9A).
void ReadMemberTag(SymbolContext& c);
[[noreturn]] void DamagedUnitFile(SymbolContext& c, std::string_view reason);

}  // namespace kv
