#include "text/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "text/temporary_files.h"

namespace velkor {

void RemoveLeftovers(int folder, std::string_view outputName) {
  // A listing of its own, so that no reader of `folder` loses its place; a
  // folder that may not be listed keeps what it has.
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  std::vector<std::string> found;
  while (const dirent* entry = readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (outputName.empty() ? IsTemporaryName(name) : IsTemporaryNameFor(name, outputName)) {
      found.emplace_back(name);
    }
  }
  closedir(entries);
  for (const std::string& name : found) {
    struct stat info {};
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
      unlinkat(folder, name.c_str(), 0);
    }
  }
}

}  // namespace velkor
