// Text and byte files: see textfile.h.
#include "platform/textfile.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string ReadWholeFile(const std::string& dosName) {
  std::string path = HostPath(dosName);
  if (IsDirectory(path)) throw IoError{dosName, "is a directory"};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw IoError{dosName, std::strerror(errno)};
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) throw IoError{dosName, "read error"};
  return data;
}

void TextSource::Open(const std::string& dosName) {
  OpenText(ReadWholeFile(dosName), dosName);
}

void TextSource::OpenText(std::string_view text, std::string name) {
  lines_.clear();
  next_ = 0;
  name_ = std::move(name);
  size_t end = text.find('\x1a');
  if (end != std::string_view::npos) text = text.substr(0, end);
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    size_t stop = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(start, stop - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  open_ = true;
}

bool TextSource::ReadLine(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

OutFile::~OutFile() { CloseQuietly(); }

void OutFile::Open(const std::string& dosName, Mode mode) {
  CloseQuietly();
  std::string path = HostPathForCreate(dosName);
  f_ = std::fopen(path.c_str(), mode == Mode::Create ? "wb" : "ab");
  if (!f_) throw IoError{dosName, std::strerror(errno)};
  name_ = dosName;
}

void OutFile::Write(std::string_view bytes) {
  if (!f_) throw IoError{name_, "file not open"};
  if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
    throw IoError{name_, std::strerror(errno)};
}

void OutFile::Close() {
  if (!f_) return;
  std::FILE* f = f_;
  f_ = nullptr;
  bool bad = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || bad) throw IoError{name_, "write error"};
}

void OutFile::CloseQuietly() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

}  // namespace platform
