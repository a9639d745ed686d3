// The unit file: see unitfile.h.
//
// Invariants: the writer's bytes always end on a record boundary or inside
// an open body; a reader never reads past its buffer (every read goes
// through Take, which ends the run on a damaged file instead).
#include "symbols/unitfile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "symbols/symbol_context.h"
#include "platform/dosfs.h"
#include "platform/replace.h"
#include "platform/textfile.h"
#include "text/text.h"

namespace kv {
namespace {

UnitWriter* Writer(SymbolContext& c) { return c.unitFiles.writer ? &*c.unitFiles.writer : nullptr; }

size_t OpenFiles(const SymbolContext& c) {
  return c.unitFiles.readers.size() + (c.unitFiles.writer ? 1 : 0);
}

void CheckRoom(SymbolContext& c) {
  if (OpenFiles(c) >= kOpenUnitFileLimit)
    ErrorByText(c, "Too many unitfiles open ( units nested too deeply )");
}

// Where a record goes: after the open body when one is being written (its
// 0xFE releases it), else at the end of the file.
std::string* RecordSink(SymbolContext& c) {
  UnitWriter* w = Writer(c);
  if (!w) return nullptr;
  return w->inBody ? &w->heldBack : &w->bytes;
}

void Put(std::string& out, uint8_t byte) { out.push_back(char(byte)); }
template <size_t N>
void Put(std::string& out, const std::array<uint8_t, N>& image) {
  out.append(reinterpret_cast<const char*>(image.data()), N);
}

bool HasNamed(const MemberList& list) { return list.head && !list.head->name.empty(); }

// The links a member record states: a field chain follows, another member
// of the chain follows.  Only named entries are written, so a link to the
// open empty tail of a list counts as none.
MemberLinks StoredLinks(const MemberEntry& m, bool followNext) {
  return {HasNamed(m.fields), followNext && m.next && !m.next->name.empty(), m.previous != nullptr};
}

// Each member, then its field chain, then (followNext) the rest of its own
// chain: depth first.
void WriteMembers(std::string& out, uint8_t tag, const MemberEntry* m, bool followNext) {
  for (; m && !m->name.empty(); m = m->next.get()) {
    Put(out, tag);
    Put(out, PackMember(*m, StoredLinks(*m, followNext)));
    if (HasNamed(m->fields)) WriteMembers(out, tag, m->fields.head.get(), true);
    if (!followNext) break;
  }
}

UnitReader& Top(SymbolContext& c) {
  if (c.unitFiles.readers.empty()) throw std::logic_error("no unit file is open for reading");
  return c.unitFiles.readers.back();
}

// count bytes of the innermost file, or the end of the run.
const char* Take(SymbolContext& c, size_t count) {
  UnitReader& r = Top(c);
  if (count > r.bytes.size() - r.position) DamagedUnitFile(c, "it ends inside a record");
  const char* at = r.bytes.data() + r.position;
  r.position += count;
  return at;
}

std::string HexByte(uint8_t b) { return "$" + HexText(b, 2, true); }

}  // namespace

// ---------------------------------------------------------------- writing

void CreateUnitFile(SymbolContext& c, const std::string& path, bool isLibraryDefinition,
                    std::string_view unitName, int targetModel) {
  CheckRoom(c);
  UnitWriter w;
  w.path = path;
  w.bytes = std::string(kUnitSignature);
  w.bytes += isLibraryDefinition ? "Librarydefinition" : "Unitfile";
  Put(w.bytes, 0);
  w.bytes += unitName;
  Put(w.bytes, 0);
  Put(w.bytes, uint8_t(targetModel));
  Put(w.bytes, isLibraryDefinition ? 1 : 0);
  c.unitFiles.writer = std::move(w);
}

// The file is written under a temporary name beside the unit file and
// renamed over it (platform/replace.h), so the old file is replaced in
// one step and a failure or a signal leaves it as it was.
void FinishUnitFile(SymbolContext& c) {
  UnitWriter* w = Writer(c);
  if (!w) return;
  if (w->inBody) WriteBodyEnd(c);
  Put(w->bytes, kTagEndOfFile);
  if (w->bytes.size() > kUnitFileLimit)
    ErrorByText(c, "Unit too large: its unitfile would exceed 65535 bytes");
  platform::PendingFile pending(platform::HostPath(w->path));
  platform::OutFile f;
  f.OpenFreshAt(pending.Temporary(), pending.Target());
  f.Write(w->bytes);
  f.Close();
  pending.Commit();
  c.unitFiles.writer.reset();
}

void AbandonUnitFile(SymbolContext& c) { c.unitFiles.writer.reset(); }

void WriteMark(SymbolContext& c, std::string_view statement) {
  std::string* out = RecordSink(c);
  if (!out) return;
  if (statement == "librarydefinition") Put(*out, kTagLibraryDefinition);
  else if (statement == "interface") Put(*out, kTagInterface);
  else if (statement == "implementation") Put(*out, kTagImplementation);
}

// 0x91 entry, the result member, the parameters, 0x96.
void WriteProcedureRecord(SymbolContext& c, const SymbolEntry& entry) {
  std::string* out = RecordSink(c);
  if (!out) return;
  SymbolLinks links = LinksOf(entry);
  links.result = entry.result && !entry.result->name.empty();
  Put(*out, kTagProcedure);
  Put(*out, PackSymbol(entry, links));
  if (links.result) WriteMembers(*out, kTagMember, entry.result.get(), false);
  WriteMembers(*out, kTagMember, entry.params.head.get(), true);
  Put(*out, kTagProcedureEnd);
}

void WriteMemberRecords(SymbolContext& c, const MemberEntry* member, bool followNext) {
  if (std::string* out = RecordSink(c)) WriteMembers(*out, kTagMember, member, followNext);
}

void WriteTypeRecords(SymbolContext& c, const MemberEntry* member, bool followNext) {
  if (std::string* out = RecordSink(c)) WriteMembers(*out, kTagTypeMember, member, followNext);
}

// 0x91 entry 0x96 0x95: the procedure record of the body's routine
// (without its members) and the start of its lines.
void WriteBodyStart(SymbolContext& c, const SymbolEntry& entry) {
  UnitWriter* w = Writer(c);
  if (!w) return;
  if (w->inBody) WriteBodyEnd(c);
  SymbolLinks links = LinksOf(entry);
  links.result = false;
  w->bodyStart.clear();
  Put(w->bodyStart, kTagProcedure);
  Put(w->bodyStart, PackSymbol(entry, links));
  Put(w->bodyStart, kTagProcedureEnd);
  Put(w->bodyStart, kTagBodyStart);
  w->bytes += w->bodyStart;
  w->inBody = true;
}

void WriteBodyEnd(SymbolContext& c) {
  UnitWriter* w = Writer(c);
  if (!w || !w->inBody) return;
  Put(w->bytes, kTagBodyEnd);
  w->inBody = false;
  w->bytes += w->heldBack;
  w->heldBack.clear();
}

void WriteUnitLine(SymbolContext& c, std::string_view text) {
  UnitWriter* w = Writer(c);
  if (!w || !w->inBody) return;
  w->bytes += text;
  w->bytes += "\r\n";
}

namespace {

void PutDirective(std::string& out, std::string_view text) {
  Put(out, kTagDirective);
  out += "%";
  out += text;
  Put(out, kTagBodyEnd);
}

}  // namespace

// A split leaves no empty piece behind: a body start without lines since
// (a directive at the start of a body, or two in a row) is taken back.
void WriteDirectiveRecord(SymbolContext& c, std::string_view text) {
  UnitWriter* w = Writer(c);
  if (!w) return;
  if (!w->inBody || c.out.isLibraryDefinition) return PutDirective(*RecordSink(c), text);
  const std::string start = w->bodyStart;
  if (w->bytes.ends_with(start) && w->heldBack.empty()) {
    w->bytes.resize(w->bytes.size() - start.size());
    w->inBody = false;
  } else {
    WriteBodyEnd(c);
  }
  PutDirective(w->bytes, text);
  w->bytes += start;
  w->bodyStart = start;
  w->inBody = true;
}

void WriteSynonymRecord(SymbolContext& c, const SymbolEntry& entry) {
  std::string* out = RecordSink(c);
  if (!out) return;
  SymbolLinks links = LinksOf(entry);
  links.result = false;
  Put(*out, kTagSynonym);
  Put(*out, PackSymbol(entry, links));
}

// 0x99, the length cut to 10, ten characters (zeros past the name).
void WriteUsedUnitRecord(SymbolContext& c, std::string_view name) {
  std::string* out = RecordSink(c);
  if (!out) return;
  std::string_view kept = name.substr(0, std::min<size_t>(name.size(), 10));
  Put(*out, kTagUsedUnit);
  Put(*out, uint8_t(kept.size()));
  *out += kept;
  out->append(10 - kept.size(), '\0');
}

const std::string* UnitFileBytes(const SymbolContext& c) {
  return c.unitFiles.writer ? &c.unitFiles.writer->bytes : nullptr;
}

std::string UnitFileBeside(std::string_view sourcePath, std::string_view unitName) {
  size_t slash = sourcePath.find_last_of("\\/");
  std::string dir(slash == std::string_view::npos ? "" : sourcePath.substr(0, slash + 1));
  return dir + std::string(unitName) + ".KVU";
}

// ---------------------------------------------------------------- reading

static_assert(kUnitSignature.substr(kUnitSignature.size() - 2 - kUnitVersion.size(), kUnitVersion.size()) ==
                  kUnitVersion,
              "the signature ends with the version and CR LF");

// "Kestrovanta File, " and the version up to its CR LF: printable and
// short, else no signature.
std::string UnitFileVersion(std::string_view bytes) {
  constexpr std::string_view kLead = kUnitSignature.substr(0, kUnitSignature.size() - 2 - kUnitVersion.size());
  constexpr size_t kLongest = 16;
  if (bytes.substr(0, kLead.size()) != kLead) return "";
  std::string_view rest = bytes.substr(kLead.size());
  size_t end = rest.find("\r\n");
  if (end == std::string_view::npos || end == 0 || end > kLongest) return "";
  for (char ch : rest.substr(0, end))
    if (uint8_t(ch) < 0x21 || uint8_t(ch) > 0x7e) return "";
  return std::string(rest.substr(0, end));
}

std::string ReadUnitFileVersion(const std::string& path) {
  return UnitFileVersion(platform::ReadFileHead(path, kUnitSignature.size() + 16));
}

bool OpenUnitFile(SymbolContext& c, const std::string& path, std::string_view unitName) {
  CheckRoom(c);
  return OpenUnitBytes(c, platform::ReadWholeFile(path), path, unitName);
}

// The signature is compared in full; the kind text and the stored name are
// passed unread (the unit is known by the name it is imported under).
bool OpenUnitBytes(SymbolContext& c, std::string bytes, const std::string& path,
                   std::string_view unitName) {
  CheckRoom(c);
  c.unitFiles.readers.push_back(UnitReader{path, std::string(unitName), std::move(bytes), 0});
  UnitReader& r = c.unitFiles.readers.back();
  if (r.bytes.size() < kUnitSignature.size() ||
      std::string_view(r.bytes).substr(0, kUnitSignature.size()) != kUnitSignature) {
    c.unitFiles.readers.pop_back();
    return false;
  }
  if (r.bytes.size() > kUnitFileLimit) DamagedUnitFile(c, "it is larger than 65535 bytes");
  r.position = kUnitSignature.size();
  for (int zeros = 0; zeros < 2;)
    if (ReadByte(c) == 0) ++zeros;
  return true;
}

int StoredTargetModel(const std::string& path) {
  const std::string bytes = platform::ReadWholeFile(path);
  if (!bytes.starts_with(kUnitSignature)) return 0;
  size_t at = bytes.find('\0', kUnitSignature.size());
  if (at != std::string::npos) at = bytes.find('\0', at + 1);
  if (at == std::string::npos || at + 1 >= bytes.size()) return 0;
  return uint8_t(bytes[at + 1]);
}

void CloseUnitFile(SymbolContext& c) {
  if (!c.unitFiles.readers.empty()) c.unitFiles.readers.pop_back();
}

const std::string& CurrentUnitName(const SymbolContext& c) {
  static const std::string kNone;
  return c.unitFiles.readers.empty() ? kNone : c.unitFiles.readers.back().unitName;
}

const std::string& CurrentUnitPath(const SymbolContext& c) {
  static const std::string kNone;
  return c.unitFiles.readers.empty() ? kNone : c.unitFiles.readers.back().path;
}

uint8_t ReadByte(SymbolContext& c) { return uint8_t(*Take(c, 1)); }

RecordKind ReadTag(SymbolContext& c) {
  for (;;) {
    const uint8_t tag = ReadByte(c);
    switch (tag) {
      case kTagLibraryDefinition: continue;
      case kTagInterface: SetInInterface(c, true); return RecordKind::kMark;
      case kTagImplementation: SetInInterface(c, false); return RecordKind::kMark;
      case kTagMember: return RecordKind::kMember;
      case kTagProcedure: return RecordKind::kProcedure;
      case kTagBodyStart: return RecordKind::kBodyStart;
      case kTagProcedureEnd: return RecordKind::kProcedureEnd;
      case kTagDirective: return RecordKind::kDirective;
      case kTagSynonym: return RecordKind::kSynonym;
      case kTagUsedUnit: return RecordKind::kUsedUnit;
      case kTagTypeMember: return RecordKind::kTypeMember;
      case kTagEndOfFile: return RecordKind::kEndOfFile;
      default:
        --Top(c).position;
        DamagedUnitFile(c, "byte " + HexByte(tag) + " at offset " + std::to_string(Top(c).position) +
                               " starts no record");
    }
  }
}

UnitText ReadText(SymbolContext& c, size_t maximum) {
  UnitText t;
  for (;;) {
    const uint8_t b = ReadByte(c);
    if (b == kTagBodyEnd) return t;
    if (b == '\r') {
      ReadByte(c);
      t.endedByLine = true;
      return t;
    }
    if (t.text.size() < maximum) t.text.push_back(char(b));
  }
}

std::string ReadUsedUnitName(SymbolContext& c) {
  const char* p = Take(c, 11);
  size_t n = std::min<size_t>(uint8_t(p[0]), 10);
  std::string name(p + 1, n);
  for (char ch : name)
    if (uint8_t(ch) < 0x20) DamagedUnitFile(c, "a used unit's name holds control characters");
  return name;
}

void SkipBodyStart(SymbolContext& c) {
  const char* p = Take(c, 2 + kSymbolRecordSize + 1);
  if (uint8_t(p[0]) != kTagProcedure || uint8_t(p[1 + kSymbolRecordSize]) != kTagProcedureEnd ||
      uint8_t(p[2 + kSymbolRecordSize]) != kTagBodyStart)
    DamagedUnitFile(c, "a routine's body does not follow its header");
}

void SkipThroughBodyEnd(SymbolContext& c) {
  while (ReadByte(c) != kTagBodyEnd) {
  }
}

void SkipRecord(SymbolContext& c, RecordKind kind) {
  switch (kind) {
    case RecordKind::kProcedure:
    case RecordKind::kSynonym: Take(c, kSymbolRecordSize); break;
    case RecordKind::kMember:
    case RecordKind::kTypeMember: Take(c, kMemberRecordSize); break;
    case RecordKind::kUsedUnit: Take(c, 11); break;
    case RecordKind::kBodyStart: SkipThroughBodyEnd(c); break;
    case RecordKind::kDirective: ReadText(c, 0); break;
    case RecordKind::kMark:
    case RecordKind::kProcedureEnd:
    case RecordKind::kEndOfFile: break;
  }
}

SymbolLinks ReadSymbolImage(SymbolContext& c, SymbolEntry& entry) {
  const char* p = Take(c, kSymbolRecordSize);
  return UnpackSymbol(std::span<const uint8_t, kSymbolRecordSize>(reinterpret_cast<const uint8_t*>(p),
                                                                  kSymbolRecordSize),
                      entry);
}

MemberLinks ReadMemberImage(SymbolContext& c, MemberEntry& entry) {
  const char* p = Take(c, kMemberRecordSize);
  return UnpackMember(std::span<const uint8_t, kMemberRecordSize>(reinterpret_cast<const uint8_t*>(p),
                                                                  kMemberRecordSize),
                      entry);
}

void ReadMemberTag(SymbolContext& c) {
  const uint8_t tag = ReadByte(c);
  if (tag != kTagMember && tag != kTagTypeMember)
    DamagedUnitFile(c, "byte " + HexByte(tag) + " where a member record must follow");
}

void DamagedUnitFile(SymbolContext& c, std::string_view reason) {
  ErrorByText(c, "Unitfile \"" + platform::ShownPath(CurrentUnitPath(c)) + "\" is damaged: " +
                     std::string(reason));
}

}  // namespace kv
