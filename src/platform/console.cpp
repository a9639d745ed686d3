// Screen model of the 80 x 25 console: see console.h.
#include "platform/console.h"

#include <chrono>

#include "platform/interrupt.h"

namespace platform {
namespace {

// Upper half of code page 437.
const char32_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// DOS colour number to ANSI colour number.
const int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Unchanged cells between two changed ones of a row are sent again when
// there are at most this many: cheaper than a cursor move.
constexpr int kGapRewritten = 4;

int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The table starts at byte 128, so 0x81 reads entry 1, U+00FC. Bytes below 128 map to themselves,
// control codes included.
char32_t Cp437ToUnicode(unsigned char b) { return b < 128 ? char32_t(b) : kCp437High[b - 128]; }

// The number of bytes follows from the size of c; each byte after the first carries six bits.
// U+2588, for example, becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

Console::Console() : cells_(size_t(kColumns * kRows)), clock_(SteadyMilliseconds) {}

void Console::SetClock(Clock clock) { clock_ = std::move(clock); }

void Console::Write(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b >= 0x20 && b < 0x80) {
      // A run of printable ASCII (the progress rows, every statement): a
      // cell each, as Put writes them, without decoding.
      Cell* row = &At(1, row_);
      do {
        row[column_ - 1] = Cell{b, attribute_};
        if (++column_ > kColumns) {
          column_ = 1;
          NewLine();
          row = &At(1, row_);
        }
        b = ++i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
      } while (b >= 0x20 && b < 0x80);
      continue;
    }
    char32_t ch;
    size_t len = 1;
    if (b < 0x80) {
      ch = b;
    } else {
      // Decode one UTF-8 sequence; a byte that starts none is a CP437 byte.
      int need = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
      bool ok = need > 0;
      char32_t v = need == 1 ? (b & 0x1F) : need == 2 ? (b & 0x0F) : (b & 0x07);
      for (int k = 1; ok && k <= need; ++k) {
        if (i + size_t(k) >= s.size()) { ok = false; break; }
        unsigned char c = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((c & 0xC0) != 0x80) ok = false;
        v = (v << 6) | (c & 0x3F);
      }
      if (ok) {
        ch = v;
        len = size_t(need) + 1;
      } else {
        ch = Cp437ToUnicode(b);
      }
    }
    i += len;
    if (ch == U'\r') {
      column_ = 1;
    } else if (ch == U'\n') {
      NewLine();
    } else if (ch == U'\b') {
      if (column_ > 1) --column_;
    } else if (ch == 7) {
      // bell: nothing to show
    } else {
      Put(ch < 32 ? U' ' : ch);
    }
  }
  Changed();
}

void Console::Put(char32_t ch) {
  Cell& c = At(column_, row_);
  c.ch = ch;
  c.attr = attribute_;
  if (++column_ > kColumns) {
    column_ = 1;
    NewLine();
  }
}

void Console::NewLine() {
  if (++row_ > kRows) {
    row_ = kRows;
    Scroll();
  }
}

void Console::Scroll() {
  for (int r = 1; r < kRows; ++r)
    for (int col = 1; col <= kColumns; ++col) At(col, r) = At(col, r + 1);
  for (int col = 1; col <= kColumns; ++col) At(col, kRows) = Cell{U' ', attribute_};
}

void Console::GotoXY(int column, int row) {
  // Positions outside the screen are ignored, as the DOS console does.
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  column_ = column;
  row_ = row;
  Changed();
}

void Console::ClearToLineEnd() {
  for (int col = column_; col <= kColumns; ++col) At(col, row_) = Cell{U' ', attribute_};
  Changed();
}

void Console::ClearScreen() {
  for (Cell& c : cells_) c = Cell{U' ', attribute_};
  column_ = row_ = 1;
  Changed();
}

// Affects cells written or cleared later; the terminal gets the new colour when LiveAttr next
// runs.
void Console::SetTextColour(uint8_t attribute) { attribute_ = attribute; }

std::string Console::RowText(int row) const {
  std::string out;
  int last = 0;
  // Attributes do not count: a row of coloured blanks yields an empty string.
  for (int col = 1; col <= kColumns; ++col)
    if (At(col, row).ch != U' ') last = col;
  for (int col = 1; col <= last; ++col) AppendUtf8(out, At(col, row).ch);
  return out;
}

uint8_t Console::AttributeAt(int column, int row) const { return At(column, row).attr; }

// Empty rows between used ones are kept: with text in rows 1 and 18 only, the result has 18
// strings.
std::vector<std::string> Console::Lines() const {
  int last = 0;
  for (int r = 1; r <= kRows; ++r)
    if (!RowText(r).empty()) last = r;
  std::vector<std::string> lines;
  for (int r = 1; r <= last; ++r) lines.push_back(RowText(r));
  return lines;
}

void Console::PrintRows(std::FILE* out) const {
  for (const std::string& line : Lines()) {
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
  }
}

// The alternate screen starts cleared in the default colours, which the
// first frame's cells (blanks in attribute 7) stand for.
void Console::SetLiveTerminal(std::FILE* out) {
  live_ = out;
  // A signal that ends the run puts the terminal's attributes back and
  // leaves the alternate screen.
  SetTerminalToReset(fileno(out));
  std::fputs("\x1b[?1049h\x1b[0m\x1b[2J", live_);
  liveAttr_ = -1;
  drawn_.assign(cells_.size(), Cell{});
  frames_ = 0;
  dirty_ = true;
  DrawFrame();
}

void Console::FinishLiveTerminal() {
  if (!live_) return;
  if (dirty_) DrawFrame();
  std::fputs("\x1b[0m\x1b[?1049l", live_);
  PrintRows(live_);
  std::fflush(live_);
  live_ = nullptr;
  SetTerminalToReset(-1);
  std::vector<std::string> held;
  held.swap(heldReports_);
  for (const std::string& line : held) Report(line);
}

void Console::SetReportStream(std::FILE* out, bool holdWhileLive) {
  reports_ = out;
  holdReports_ = holdWhileLive;
}

void Console::Report(std::string_view line) {
  if (live_ && holdReports_) {
    heldReports_.emplace_back(line);
    return;
  }
  std::FILE* out = reports_ ? reports_ : stderr;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

void Console::Changed() {
  if (!live_) return;
  dirty_ = true;
  if (clock_() - lastFrame_ >= kFrameInterval) DrawFrame();
}

void Console::LiveGoto(int column, int row) { std::fprintf(live_, "\x1b[%d;%dH", row, column); }

void Console::LiveAttr(uint8_t attr) {
  // Skips the sequence when the terminal already has these colours; liveAttr_ must therefore
  // follow everything sent.
  if (liveAttr_ == attr) return;
  liveAttr_ = attr;
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  // Attribute 0x1E has foreground 14 and background 1, which gives 93 and 44. Bit 7 is dropped.
  std::fprintf(live_, "\x1b[0;%d;%dm", (fg & 8 ? 90 : 30) + kAnsiColour[fg & 7], 40 + kAnsiColour[bg]);
}

// Sends the cells that differ from the last frame, row by row, then puts
// the cursor where the model has it.
void Console::DrawFrame() {
  for (int r = 1; r <= kRows; ++r) {
    int col = 1;
    while (col <= kColumns) {
      auto differs = [&](int cl) {
        const Cell& a = At(cl, r);
        const Cell& b = drawn_[size_t((r - 1) * kColumns + cl - 1)];
        return a.ch != b.ch || a.attr != b.attr;
      };
      if (!differs(col)) {
        ++col;
        continue;
      }
      LiveGoto(col, r);
      int end = col;  // one past the last cell of the run
      for (int next = col; next <= kColumns && next - end <= kGapRewritten; ++next)
        if (differs(next)) end = next + 1;
      for (; col < end; ++col) {
        const Cell& c = At(col, r);
        LiveAttr(c.attr);
        std::string u;
        AppendUtf8(u, c.ch);
        std::fputs(u.c_str(), live_);
        drawn_[size_t((r - 1) * kColumns + col - 1)] = c;
      }
    }
  }
  LiveGoto(column_, row_);
  std::fflush(live_);
  dirty_ = false;
  lastFrame_ = clock_();
  ++frames_;
}

}  // namespace platform
