// DOS directory search: see dosglob.h.
#include "platform/dosglob.h"

#include "platform/dosfs.h"

namespace platform {

std::vector<DosMatch> FindDosMatches(std::string_view pattern) {
  size_t cut = pattern.find_last_of("\\:/");
  // The separator stays with the directory part: "PICS\*.IMG" splits into "PICS\" and "*.IMG".
  std::string_view dirPart = cut == std::string_view::npos ? "" : pattern.substr(0, cut + 1);
  std::string_view namePattern = pattern.substr(dirPart.size());

  std::vector<DosMatch> found;
  if (namePattern.empty()) return found;
  std::string hostDir = dirPart.empty() ? "" : HostPath(dirPart);
  // HostPath drops a trailing separator, so one is added before names are appended. An empty
  // hostDir stays empty, giving plain names.
  if (!hostDir.empty() && hostDir.back() != '/') hostDir += '/';
  for (const std::string& name : ListDirectory(hostDir.empty() ? "." : hostDir)) {
    if (WildcardMatch(namePattern, name))
      found.push_back({name, std::string(dirPart) + name, hostDir + name});
  }
  return found;
}

}  // namespace platform
