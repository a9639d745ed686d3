// The global data section of a program.
//
// After all code, one line per global variable and typed constant of the
// GlobalList, in declaration order, from the `data` the declarations left:
//   name dc.b "text",0      strings, and constants one byte wide
//   name dc.w 5             (dc.l for four bytes)
//   name INCBIN "path"      sprite and file data
//   name ds.b size          everything else
// Data over 32 KB in all change the order (see PlaceData): a4 reaches 32 KB
// on either side of the title, so some data go before it.
// Variables of imported library definitions ("lib::name") live in their
// library, untyped constants nowhere.  Every datum starts at an even
// address, as the 68000 needs for word and long accesses: data of an odd
// length get a padding byte.  Characters that cannot stand between double
// quotes (the double quote itself, control codes) are written by their
// codes, so a title such as «Say "hi"» assembles as the bytes it holds.
#include "decl/declare.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "text/decl_text.h"
#include "decl/decl_context.h"
#include "text/reach.h"
#include "text/text.h"

namespace kv {
namespace {

std::vector<std::string> SplitItems(const std::string& list) {
  std::vector<std::string> items;
  std::string rest = list;
  while (!Trim(rest).empty()) {
    int comma = Pos(",", rest);
    std::string item = Trim(comma > 0 ? Copy(rest, 1, comma - 1) : rest);
    rest = comma > 0 ? CopyFrom(rest, comma + 1) : "";
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// The lines of a «dc.b» datum: printable characters in double quotes, any
// other character (the double quote itself, control codes) by its code,
// a padding zero when the datum is odd, long data over several lines.
// None when the text is no complete datum.
std::optional<std::string> ByteDataLines(const std::string& name, const std::string& data) {
  constexpr size_t kRun = 60, kLine = 72;
  std::string operands = Trim(data.substr(5));
  std::vector<std::string> items;
  int64_t bytes = 0;
  if (StartsWith(operands, "\"")) {
    size_t close = operands.rfind('"');
    if (close == 0) return std::nullopt;
    std::string run;
    auto flush = [&] {
      for (size_t i = 0; i < run.size(); i += kRun) items.push_back("\"" + run.substr(i, kRun) + "\"");
      run.clear();
    };
    for (char c : operands.substr(1, close - 1)) {
      const auto ch = static_cast<unsigned char>(c);  // the byte's code, 0 to 255
      if (ch >= 32 && ch != 127 && ch != '"') {
        run += char(ch);
      } else {
        flush();
        items.push_back(NumberText(ch));
      }
      ++bytes;
    }
    flush();
    for (const std::string& item : SplitItems(operands.substr(close + 1))) {
      items.push_back(item);
      ++bytes;
    }
  } else {
    items = SplitItems(operands);
    bytes = int64_t(items.size());
  }
  if (bytes % 2 == 1) items.push_back("0");
  std::string out, line = name + " dc.b ";
  size_t used = 0;  // operands on the current line
  for (const std::string& item : items) {
    if (used > 0 && line.size() + item.size() + 1 > kLine) {
      out += line + "\r\n";
      line = "  dc.b ";
      used = 0;
    }
    line += (used > 0 ? "," : "") + item;
    ++used;
  }
  return out + line;
}

std::string DataLines(const MemberEntry& e) {
  const std::string d = e.data.str();
  std::string space = e.name + " ds.b " + NumberText(Even(e.size));
  if (StartsWith(d, "dc.b ")) return ByteDataLines(e.name.str(), d).value_or(space);
  if (StartsWith(d, "dc") || StartsWith(d, "INCBIN")) return e.name + " " + d;
  return space;
}

// The bytes a datum takes at most: its storage, or the longer datum its
// lines write.
int64_t DataBytes(const MemberEntry& e) {
  int64_t written = 0;
  const std::string lines = DataLines(e);
  for (size_t start = 0; start < lines.size();) {
    size_t end = lines.find("\r\n", start);
    if (end == std::string::npos) end = lines.size();
    written += LineBytes(std::string_view(lines).substr(start, end - start));
    start = end + 2;
  }
  return std::max(Even(e.size), written);
}

// The order of the data around the data base, the title (_comment, or
// _library in a library: the first datum).  Every datum of at most 32 KB
// must lie within 32 KB on either side of it.  In declaration order after the
// title while that holds (the order of every program whose data fit in
// 32 KB); when it does not, such a datum goes before the title, as long as
// the data before it stay within 32 KB; the far data come first, anywhere.
struct DataLayout {
  std::vector<const MemberEntry*> far, before, after;
};

// What the data need and what the target allows.
[[noreturn]] void DataTooLarge(DeclContext& c, int64_t bytes, const std::string& what,
                               const std::string& limit) {
  ErrorByText(c, "Data too large: " + NumberText(bytes) + what + " (limit " + limit + ")");
}

DataLayout PlaceData(DeclContext& c, const std::vector<const MemberEntry*>& data) {
  constexpr int64_t kReach = kNearDatumBytes + 1;  // bytes on either side of the base
  int64_t total = 0, nearTotal = 0;
  bool inOrder = true;  // declaration order keeps every near datum in reach
  for (const MemberEntry* e : data) {
    total += DataBytes(*e);
    if (IsFarDatum(*e)) continue;
    nearTotal += DataBytes(*e);
    if (total > kReach) inOrder = false;
  }
  if (total > kLargestDataArea) DataTooLarge(c, total, " bytes", NumberText(kLargestDataArea));
  DataLayout layout;
  if (inOrder) {
    layout.after = data;
    return layout;
  }
  int64_t ahead = 0, behind = 0;  // the bytes placed after the base (title included), before it
  for (const MemberEntry* e : data) {
    const int64_t bytes = DataBytes(*e);
    if (IsFarDatum(*e)) {
      layout.far.push_back(e);
    } else if (layout.after.empty() || ahead + bytes <= kReach) {
      layout.after.push_back(e);
      ahead += bytes;
    } else if (behind + bytes <= kReach) {
      layout.before.push_back(e);
      behind += bytes;
    } else {
      DataTooLarge(c, nearTotal, " bytes of variables under 32 KB", "2 x 32768");
    }
  }
  return layout;
}

}  // namespace

std::optional<int64_t> InOrderDataOffset(DeclContext& c, std::string_view name) {
  InOrderData& in = c.decl.inOrder;
  const MemberEntry* e = in.through ? in.through->next.get() : c.sym.globals.head.get();
  for (; e && !e->name.empty(); e = e->next.get()) {
    in.through = e;
    if (Pos("::", e->name) > 0 || e->typeCode == kUntyped) continue;
    const int64_t bytes = DataBytes(*e);
    const bool near = !IsFarDatum(*e) && in.end + bytes <= kNearDatumBytes;
    in.offsets.try_emplace(std::string(std::string_view(e->name)), near ? std::optional<int64_t>(in.end) : std::nullopt);
    in.end += bytes;
  }
  const auto it = in.offsets.find(std::string(name));
  return it != in.offsets.end() ? it->second : std::nullopt;
}

// After all code of a program (the forms: see the top of this file).
void EmitGlobalData(DeclContext& c) {
  if (c.out.compilingUnit) return;
  WriteCommentBox(c, "Here are all global variables defined");
  std::vector<const MemberEntry*> data;
  for (const MemberEntry* e = c.sym.globals.head.get(); e && !e->name.empty(); e = e->next.get()) {
    if (Pos("::", e->name) > 0 || e->typeCode == kUntyped) continue;
    data.push_back(e);
  }
  const DataLayout layout = PlaceData(c, data);
  for (const auto* part : {&layout.far, &layout.before, &layout.after})
    for (const MemberEntry* e : *part) WriteLine(c, DataLines(*e));
}

}  // namespace kv
