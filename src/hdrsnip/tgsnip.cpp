// TGSNIP, the header cutter: see tgsnip.h.
//
// The run is one scan of the list file.  The output file is created before
// the first input is read, so when an input turns out not to be a Tonegrid
// image the output keeps the data of the images before it.  Each line of the
// list is searched as a DOS pattern (platform/dosglob.h); a line that finds
// nothing does nothing, a file found twice is appended twice.
//
// Three rules keep the result sound where a plain directory search would
// not:
//   - the output file is never an input, even when a pattern finds it
//     (appending a file to itself would read what it has just written);
//   - entries that are no regular files (directories above all) are passed
//     over after their progress text, as a DOS open of them would fail;
//   - every other failure to open, read or write a file ends the run with a
//     report naming the file, never with a silently shorter library.
#include "hdrsnip/tgsnip.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/dosfs.h"
#include "platform/dosglob.h"
#include "platform/textfile.h"

namespace tgsnip {
namespace {

// Console texts.  "\n" is the line break; the CR LF in two of them is part
// of the text itself.
constexpr std::string_view kBanner = "Tonegridheadercutter\n";
constexpr std::string_view kUsage = "Calling: TGSNIP Listfile\r\n\n";
constexpr std::string_view kProgressLead = "\rProcessing ";
constexpr std::string_view kProgressTail = "       ";
constexpr std::string_view kFinished = "\r\nProgram finished\n";
constexpr std::string_view kFileNotFound = "File not found\n";
constexpr std::string_view kNoTonegrid = "No Tonegrid file\n";
constexpr std::string_view kHelp =
    "usage: TGSNIP LISTFILE\n"
    "Builds one sprite library file from Tonegrid images.  The first line of\n"
    "LISTFILE names the output file; every further line names an image or a\n"
    "DOS pattern (* and ?), up to a line END.  Each image found loses its\n"
    "9-byte header (beginning with \"TG\"); the rest is appended to the output.\n"
    "  -h, --help  this text (as the one argument)\n"
    "  --version   the version of TGSNIP\n";

constexpr std::string_view kListEnd = "END";
constexpr size_t kHeaderSize = 9;
constexpr unsigned char kSignature[2] = {0x54, 0x47};  // "TG"

// Identity of a file on the host, so that the output is recognised under
// any name a pattern may find it by (another case, another path, a link).
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool valid = false;
};

FileId IdOf(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, true};
}

bool SameFile(const FileId& a, const FileId& b) {
  return a.valid && b.valid && a.device == b.device && a.inode == b.inode;
}

enum class Outcome { Copied, NotAFile, NotTonegrid };

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Appends the image data of one found entry (everything after its 9-byte
// header) to the output.  Throws platform::IoError for a file that cannot be
// opened or read, or that is shorter than the header.
Outcome AppendImage(const platform::DosMatch& input, platform::OutFile& output) {
  if (!platform::IsRegularFile(input.hostPath)) return Outcome::NotAFile;
  std::unique_ptr<std::FILE, CloseFile> f(std::fopen(input.hostPath.c_str(), "rb"));
  if (!f) throw platform::IoError{input.dosName, std::strerror(errno)};

  unsigned char header[kHeaderSize];
  if (std::fread(header, 1, kHeaderSize, f.get()) != kHeaderSize) {
    if (std::ferror(f.get())) throw platform::IoError{input.dosName, "read error"};
    throw platform::IoError{input.dosName, "shorter than the 9-byte header"};
  }
  if (header[0] != kSignature[0] || header[1] != kSignature[1]) return Outcome::NotTonegrid;

  char buffer[32768];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
    output.Write(std::string_view(buffer, n));
  if (std::ferror(f.get())) throw platform::IoError{input.dosName, "read error"};
  return Outcome::Copied;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out) {
  // The one argument --help (or -h) or --version is answered instead of a
  // list file of that name (./--help still names one).
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "--version")) {
    if (args[0] == "--version")
      out << "TGSNIP (Kestrovanta) " << KV_VERSION << '\n';
    else
      out << kHelp;
    out.flush();
    return out ? kExitFinished : kExitIoError;
  }
  out << kBanner;
  if (args.size() != 1) {
    out << kUsage;
    return kExitRefused;
  }

  platform::TextSource list;
  try {
    list.Open(args[0]);
  } catch (const platform::IoError&) {
    out << kFileNotFound;
    return kExitRefused;
  }

  bool progressShown = false;  // a progress text waits for the end of its line
  try {
    std::string outName;
    if (!list.ReadLine(outName) || outName.empty())
      throw platform::IoError{args[0], "no output file name on the first line"};
    platform::OutFile output;
    output.Open(outName, platform::OutFile::Mode::Create);
    FileId outputId = IdOf(platform::HostPath(outName));

    std::string line;
    while (list.ReadLine(line) && line != kListEnd) {
      for (const platform::DosMatch& input : platform::FindDosMatches(line)) {
        if (SameFile(IdOf(input.hostPath), outputId)) continue;
        out << kProgressLead << input.name << kProgressTail << std::flush;
        progressShown = true;
        if (AppendImage(input, output) == Outcome::NotTonegrid) {
          output.Close();
          out << kNoTonegrid;
          return kExitRefused;
        }
      }
    }
    output.Close();
    out << kFinished;
    return kExitFinished;
  } catch (const platform::IoError& e) {
    if (progressShown) out << '\n';
    out << "I/O error: " << e.file << ": " << e.reason << '\n';
    return kExitIoError;
  }
}

}  // namespace tgsnip
