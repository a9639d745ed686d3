// The 80 x 25 text console as a screen model.
//
// kv reports through fixed rows of a DOS text screen (banner, status screen,
// errors at rows 18 to 21).  The model keeps every cell (a Unicode character
// and its attribute byte) and the cursor, so tests read exactly what a user
// would see.  Text is UTF-8; bytes that are not valid UTF-8 are taken as code
// page 437 characters.  Carriage return moves to column 1, line feed to the
// next row; writing past column 80 wraps, past row 25 scrolls.
//
// On a terminal the screen is also drawn live with ANSI sequences, on the
// terminal's alternate screen, so the user's scrollback stays as it was.
// A frame sends only the cells that changed since the frame before, and
// frames come at most every kFrameInterval of the console's clock (a few
// thousand writes a second would otherwise flood the terminal with escape
// sequences and slow the run down); FinishLiveTerminal draws the final
// state, leaves the alternate screen and prints the final rows on the
// normal screen.  The clock is injected (SetClock), so a test counts the
// frames of a run without waiting.  When standard output is not a terminal,
// the owner prints the final screen with PrintRows: rows 1 to the last
// non-empty row, trailing blanks trimmed.
//
// Report lines (the one-line reports kv also writes to standard error) go
// through the console too, so that they never land on the live screen:
// when the report stream is a terminal as well, they are held while the
// screen is drawn and written once FinishLiveTerminal has left it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  // Milliseconds of a monotonic clock.
  using Clock = std::function<int64_t()>;
  // The least time between two frames: at most twenty a second.
  static constexpr int64_t kFrameInterval = 50;

  Console();

  void Write(std::string_view text);
  void GotoXY(int column, int row);
  void ClearToLineEnd();
  void ClearScreen();
  void SetTextColour(uint8_t attribute);

  uint8_t TextColour() const { return attribute_; }
  int Column() const { return column_; }
  int Row() const { return row_; }

  // Text of one row (1-based), UTF-8, trailing blanks trimmed.
  std::string RowText(int row) const;
  uint8_t AttributeAt(int column, int row) const;
  // Rows 1 to the last non-empty one.
  std::vector<std::string> Lines() const;

  // The clock of the frame limit (the steady clock unless set).
  void SetClock(Clock clock);
  // Draw the screen on out with ANSI sequences from now on, on the
  // alternate screen.
  void SetLiveTerminal(std::FILE* out);
  // Ends live drawing: the final state is drawn, the alternate screen
  // left, the final rows printed on the normal screen, then the held report
  // lines are written.
  void FinishLiveTerminal();
  // The frames drawn on the live terminal so far (the first, blank one
  // included).
  int Frames() const { return frames_; }
  void PrintRows(std::FILE* out) const;

  // Where report lines go (standard error unless set) and whether they are
  // held while the live screen is drawn (when out shares its terminal).
  void SetReportStream(std::FILE* out, bool holdWhileLive);
  // Writes one report line (a line end is added), or holds it.
  void Report(std::string_view line);

 private:
  struct Cell {
    char32_t ch = U' ';
    uint8_t attr = 7;
  };
  Cell& At(int column, int row) { return cells_[size_t((row - 1) * kColumns + column - 1)]; }
  const Cell& At(int column, int row) const {
    return cells_[size_t((row - 1) * kColumns + column - 1)];
  }
  void Put(char32_t ch);
  void NewLine();
  void Scroll();
  // A frame when one is due (the screen changed and the interval has
  // passed since the last one).
  void Changed();
  void DrawFrame();
  void LiveGoto(int column, int row);
  void LiveAttr(uint8_t attr);

  std::vector<Cell> cells_;
  int column_ = 1, row_ = 1;
  uint8_t attribute_ = 7;
  std::FILE* live_ = nullptr;
  int liveAttr_ = -1;
  std::vector<Cell> drawn_;  // what the live terminal shows
  bool dirty_ = false;       // the model differs from the last frame
  int64_t lastFrame_ = 0;
  int frames_ = 0;
  Clock clock_;
  std::FILE* reports_ = nullptr;  // nullptr: standard error
  bool holdReports_ = false;
  std::vector<std::string> heldReports_;
};

// The Unicode character of a code page 437 byte.
char32_t Cp437ToUnicode(unsigned char byte);
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace platform
