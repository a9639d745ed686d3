// Text and byte files: see textfile.h.
#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

std::string ReadWholeFile(const std::string& dosName) {
  std::string path = HostPath(dosName);
  // On POSIX systems fopen may open a directory for reading and only the read then fails, so the
  // case is caught beforehand.
  if (IsDirectory(path)) throw IoError{dosName, "is a directory"};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw IoError{dosName, std::strerror(errno)};
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool bad = std::ferror(f) != 0;
  // Kept before fclose, which may set errno itself.
  int error = bad ? errno : 0;
  std::fclose(f);
  if (error != 0 || bad) throw IoError{dosName, error != 0 ? std::strerror(error) : "read error"};
  return data;
}

std::string ReadFileHead(const std::string& dosName, size_t count) {
  std::string path = HostPath(dosName);
  if (IsDirectory(path)) throw IoError{dosName, "is a directory"};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw IoError{dosName, std::strerror(errno)};
  std::string data(count, '\0');
  // The buffer is made at full size, then cut to what fread delivered, so a shorter file gives a
  // shorter string and not one padded with zero bytes.
  data.resize(std::fread(data.data(), 1, count, f));
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) throw IoError{dosName, "read error"};
  return data;
}

namespace {

constexpr size_t kSourceChunk = 1 << 16;

// Cuts the text at its Ctrl-Z; whether it held one.
bool CutAtEndOfText(std::string& text, size_t from) {
  // The search begins at from because Fill has already searched the bytes before it.
  const size_t end = text.find('\x1a', from);
  if (end == std::string::npos) return false;
  text.erase(end);
  return true;
}

}  // namespace

TextSource::Stream::~Stream() {
  if (file) std::fclose(file);
}

// The next chunk of the file joins the text not yet split; false when
// nothing more can be read.
bool TextSource::Stream::Fill() {
  if (ended) return false;
  // Drops the lines already handed out and keeps the unfinished one. With text "ab\ncd" and next
  // at 3, "cd" stays, had becomes 2 and the new bytes land right behind it.
  text.erase(0, next);
  next = 0;
  const size_t had = text.size();
  text.resize(had + kSourceChunk);
  const size_t got = std::fread(text.data() + had, 1, kSourceChunk, file);
  text.resize(had + got);
  // Only a read of nothing ends the file; a short read just shortens the text. The flag is set
  // before the throw, so a later call returns false and does not read again.
  if (got == 0) {
    ended = true;
    if (std::ferror(file)) {
      const int error = errno;
      throw IoError{dosName, error != 0 ? std::strerror(error) : "read error"};
    }
    return false;
  }
  // True is returned even if the Ctrl-Z came first and nothing was added: NextLine then searches
  // once more and stops on the ended flag.
  if (CutAtEndOfText(text, had)) ended = true;
  return true;
}

bool TextSource::Stream::NextLine(std::string& line) {
  for (;;) {
    const size_t lf = text.find('\n', next);
    // Fill is reached only when no line end is held and more may come; after it succeeds the loop
    // searches again from next, which Fill has set to 0. A line longer than a chunk thus grows
    // over several rounds.
    if (lf != std::string::npos || ended || !Fill()) {
      const size_t stop = lf == std::string::npos ? text.size() : lf;
      // A last line without a line end still counts, but a final LF adds no empty line: "a\r\nb"
      // gives "a" and "b", and "a\n" gives only "a".
      if (lf == std::string::npos && next >= text.size()) return false;
      line.assign(text, next, stop - next);
      // One CR at most is taken off, so a CR elsewhere in the line stays part of it.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      next = lf == std::string::npos ? text.size() : lf + 1;
      return true;
    }
  }
}

void TextSource::Open(const std::string& dosName) {
  std::string path = HostPath(dosName);
  if (IsDirectory(path)) throw IoError{dosName, "is a directory"};
  // The new stream is filled in apart and put in place only once the file is open, so a failed
  // Open leaves the source as it was.
  auto stream = std::make_shared<Stream>();
  stream->file = std::fopen(path.c_str(), "rb");
  if (!stream->file) throw IoError{dosName, std::strerror(errno)};
  stream->dosName = dosName;
  stream_ = std::move(stream);
  name_ = dosName;
}

void TextSource::OpenText(std::string_view text, std::string name) {
  auto stream = std::make_shared<Stream>();
  stream->text = std::string(text);
  CutAtEndOfText(stream->text, 0);
  // Keeps Fill from reading, as there is no file behind this stream.
  stream->ended = true;
  stream_ = std::move(stream);
  name_ = std::move(name);
}

bool TextSource::ReadLine(std::string& line) {
  if (!stream_) return false;
  // Lines that PeekLine has already split come first, or they would be returned out of order.
  if (!stream_->ahead.empty()) {
    line = std::move(stream_->ahead.front());
    stream_->ahead.pop_front();
    return true;
  }
  return stream_->NextLine(line);
}

// Splits lines into the shared queue until the wanted one is there: PeekLine(2) on an empty queue
// reads three. The pointer outlasts further peeks, since adding at the end of a deque moves no
// element, but not the reading of that line, nor Rewind.
const std::string* TextSource::PeekLine(size_t ahead) const {
  if (!stream_) return nullptr;
  std::deque<std::string>& lines = stream_->ahead;
  while (lines.size() <= ahead) {
    std::string line;
    if (!stream_->NextLine(line)) return nullptr;
    lines.push_back(std::move(line));
  }
  return &lines[ahead];
}

// The stream is shared, so copies of this TextSource go back to the start as well.
void TextSource::Rewind() {
  if (!stream_) return;
  Stream& s = *stream_;
  s.ahead.clear();
  s.next = 0;
  if (!s.file) return;  // a text held in memory is held whole
  std::clearerr(s.file);
  if (std::fseek(s.file, 0, SEEK_SET) != 0) throw IoError{s.dosName, std::strerror(errno)};
  s.text.clear();
  // Also undoes the end set by a Ctrl-Z, which the second pass will meet again.
  s.ended = false;
}

OutFile::~OutFile() { CloseQuietly(); }

namespace {

// Removes what the name holds and creates a new regular file there; O_EXCL
// and O_NOFOLLOW make sure the file opened is the one just created.
std::FILE* OpenFresh(const std::string& path, const std::string& dosName) {
  struct stat st;
  // lstat looks at the name itself, so a link is removed and not the file it leads to.
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw IoError{dosName, "is a directory"};
    if (unlink(path.c_str()) != 0) throw IoError{dosName, std::strerror(errno)};
  }
  // Should another process take the name after the unlink, O_EXCL makes this fail instead of
  // opening that file.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) throw IoError{dosName, std::strerror(errno)};
  std::FILE* f = fdopen(fd, "w+b");
  if (!f) {
    // Until fdopen succeeds the descriptor belongs to this function, which must close it; errno is
    // saved first because close may change it.
    int err = errno;
    ::close(fd);
    throw IoError{dosName, std::strerror(err)};
  }
  return f;
}

// Every output goes through its stdio buffer, made large enough that a
// write of the file system is made for many lines at once.
constexpr size_t kOutputBuffer = 1 << 16;

std::FILE* Buffered(std::FILE* f) {
  // setvbuf has to come before any other operation on the stream, so this is called directly after
  // the open.
  std::setvbuf(f, nullptr, _IOFBF, kOutputBuffer);
  return f;
}

}  // namespace

void OutFile::Open(const std::string& dosName, Mode mode) {
  // Errors of a file still open are lost here; a caller that needs them calls Close first.
  CloseQuietly();
  std::string path = HostPathForCreate(dosName);
  if (mode == Mode::Fresh) {
    f_ = Buffered(OpenFresh(path, dosName));
  } else {
    f_ = std::fopen(path.c_str(), mode == Mode::Create ? "wb" : "ab");
    if (!f_) throw IoError{dosName, std::strerror(errno)};
    Buffered(f_);
  }
  name_ = dosName;
  written_ = 0;
  fresh_ = mode == Mode::Fresh;
}

void OutFile::OpenFreshAt(const std::string& hostPath, const std::string& shownName) {
  CloseQuietly();
  f_ = Buffered(OpenFresh(hostPath, shownName));
  name_ = shownName;
  written_ = 0;
  fresh_ = true;
}

void OutFile::Write(std::string_view bytes) {
  if (!f_) throw IoError{name_, "file not open"};
  if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
    throw IoError{name_, std::strerror(errno)};
  written_ += bytes.size();
}

void OutFile::StartReadBack() {
  if (!f_ || !fresh_) throw IoError{name_, "file not open for reading back"};
  // C requires a flush or a seek between writing and reading on one stream; the seek also puts the
  // first read at byte 0.
  if (std::fflush(f_) != 0 || std::fseek(f_, 0, SEEK_SET) != 0) throw IoError{name_, std::strerror(errno)};
}

void OutFile::ReadChunk(std::string& chunk) {
  // The caller sizes the chunk from written_: 70000 bytes are read as 65536 and then 4464.
  // Anything shorter means the file no longer holds what was written.
  size_t got = std::fread(chunk.data(), 1, chunk.size(), f_);
  if (got != chunk.size()) throw IoError{name_, "read error"};
}

void OutFile::EndReadBack() {
  // This seek is also what allows writing again after reading.
  if (std::fseek(f_, 0, SEEK_END) != 0) throw IoError{name_, std::strerror(errno)};
}

std::string OutFile::ReadBack() {
  std::string data;
  data.reserve(written_);
  ReadBackInChunks([&](std::string_view chunk) { data += chunk; });
  return data;
}

void OutFile::Swap(OutFile& other) {
  std::swap(f_, other.f_);
  std::swap(name_, other.name_);
  std::swap(written_, other.written_);
  std::swap(fresh_, other.fresh_);
}

void OutFile::Close() {
  if (!f_) return;
  std::FILE* f = f_;
  // Cleared before any step that can throw, so the object counts as closed even on failure and the
  // destructor does not close the stream twice.
  f_ = nullptr;
  // The cause is that of the first step that fails, the flush of what is
  // buffered or the close (a failed Write has reported its own).
  bool bad = std::ferror(f) != 0;
  int error = 0;
  if (std::fflush(f) != 0) error = errno;
  // fclose releases the stream even when it fails, so it runs whatever the flush returned, and its
  // error counts only if the flush had none.
  if (std::fclose(f) != 0 && error == 0) error = errno;
  if (bad || error != 0) throw IoError{name_, error != 0 ? std::strerror(error) : "write error"};
}

void OutFile::CloseQuietly() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

}  // namespace platform
