// Text and byte files with DOS names.
//
// TextSource reads a whole text file at once and hands out its lines (line
// ends LF or CR LF; a Ctrl-Z ends the text, as in DOS text files).  It can
// be rewound, and a line can be looked at before it is read.  OutFile
// writes bytes as given (kv puts its own CR LF after every line); a file
// opened Fresh is a new regular file kv can read back through the same
// handle, whatever the name held before.  Every failure throws IoError
// naming the file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs.h"

namespace platform {

class TextSource {
 public:
  TextSource() = default;
  // Opens and reads the file; throws IoError when it cannot be read.
  void Open(const std::string& dosName);
  // Reads the lines of a text held in memory (for tests).
  void OpenText(std::string_view text, std::string name = "<text>");
  bool IsOpen() const { return open_; }
  bool AtEnd() const { return next_ >= lines_.size(); }
  // The next line without its line end; false at the end of the file.
  bool ReadLine(std::string& line);
  // The line that the (ahead + 1)-th next ReadLine would return, without
  // reading it; nullptr past the end.
  const std::string* PeekLine(size_t ahead) const {
    return open_ && next_ + ahead < lines_.size() ? &lines_[next_ + ahead] : nullptr;
  }
  void Rewind() { next_ = 0; }
  void Close() { open_ = false; }
  const std::string& Name() const { return name_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  bool open_ = false;
  std::string name_;
};

// Reads a whole file as bytes; throws IoError.
std::string ReadWholeFile(const std::string& dosName);
// The first count bytes of a file (fewer when it is shorter); throws
// IoError.
std::string ReadFileHead(const std::string& dosName, size_t count);

class OutFile {
 public:
  // Create: written from empty (an existing file is truncated in place);
  // Append: written at the end; Fresh: whatever the name held (a file, a
  // link, a FIFO) is removed and a new empty regular file takes its place,
  // open for writing and for reading back.
  enum class Mode { Create, Append, Fresh };
  OutFile() = default;
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;
  ~OutFile();
  void Open(const std::string& dosName, Mode mode);
  // Opens the host path Fresh, but names `shownName` in failures: a
  // temporary is reported as the file it is to become.
  void OpenFreshAt(const std::string& hostPath, const std::string& shownName);
  bool IsOpen() const { return f_ != nullptr; }
  void Write(std::string_view bytes);
  // Everything written since a Fresh open, read back through the handle
  // (so from the file kv created, and no more than it wrote); writing goes
  // on at the end afterwards.
  std::string ReadBack();
  // The same in chunks of at most kChunk bytes, handed to take in order, so
  // that no copy of the whole file is held.
  static constexpr size_t kChunk = 1 << 16;
  template <class Take>
  void ReadBackInChunks(Take take) {
    StartReadBack();
    std::string chunk;
    for (size_t left = written_; left > 0;) {
      chunk.resize(left < kChunk ? left : kChunk);
      ReadChunk(chunk);
      left -= chunk.size();
      take(std::string_view(chunk));
    }
    EndReadBack();
  }
  // Exchanges the open files of two OutFiles.
  void Swap(OutFile& other);
  // Closes the file; throws IoError naming the cause ("No space left on
  // device") when the data could not be written.
  void Close();
  // Closes and ignores every error.
  void CloseQuietly();
  const std::string& Name() const { return name_; }

 private:
  void StartReadBack();
  void ReadChunk(std::string& chunk);
  void EndReadBack();

  std::FILE* f_ = nullptr;
  std::string name_;
  size_t written_ = 0;  // bytes written since the open
  bool fresh_ = false;  // opened Fresh: can be read back
};

}  // namespace platform
