// Text and byte files with DOS names.
//
// TextSource reads a text file as its lines are asked for and hands them out
// (line ends LF or CR LF; a Ctrl-Z ends the text, as in DOS text files).  It
// can be rewound, and a line can be looked at before it is read.  OutFile
// writes bytes as given (kv puts its own CR LF after every line); a file
// opened Fresh is a new regular file kv can read back through the same
// handle, whatever the name held before.  Every failure throws IoError
// naming the file.
#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs.h"

namespace platform {

class TextSource {
 public:
  TextSource() = default;
  // Opens the file; throws IoError when it cannot be opened (and, later,
  // when a part of it cannot be read).
  void Open(const std::string& dosName);
  // Reads the lines of a text held in memory (for tests).
  void OpenText(std::string_view text, std::string name = "<text>");
  bool IsOpen() const { return stream_ != nullptr; }
  bool AtEnd() const { return PeekLine(0) == nullptr; }
  // The next line without its line end; false at the end of the file.
  bool ReadLine(std::string& line);
  // The line that the (ahead + 1)-th next ReadLine would return, without
  // reading it; nullptr past the end.
  const std::string* PeekLine(size_t ahead) const;
  void Rewind();
  void Close() { stream_.reset(); }
  const std::string& Name() const { return name_; }

 private:
  // The file is read in chunks as its lines are asked for: only the lines
  // looked at ahead and the part of the file not yet split are held.
  // Copies of a TextSource read one stream (the reader's saved state and
  // the state that reads ahead share the source, which is rewound after).
  struct Stream {
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream();
    bool NextLine(std::string& line);
    bool Fill();

    std::FILE* file = nullptr;  // none for a text held in memory
    std::string dosName;
    std::string text;  // the text held, or the part of the file read and not yet split
    size_t next = 0;   // the first byte of text not yet split
    bool ended = false;  // nothing more to read: the end of the file or a Ctrl-Z
    std::deque<std::string> ahead;  // lines looked at and not yet read
  };

  std::shared_ptr<Stream> stream_;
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
