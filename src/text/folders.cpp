/*
 * Opens folders as descriptors and splits paths into the folder and name that the *at calls take.
 */
#include "text/folders.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>

namespace velkor {

int OpenFolder(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

FolderAndName SplitFolderAndName(const std::string& path) {
  const std::filesystem::path whole(path);
  std::string folder = whole.parent_path().string();
  // A bare "list.txt" has an empty parent path, so it gives {".", "list.txt"}.
  if (folder.empty()) folder.push_back('.');
  return {std::move(folder), whole.filename().string()};
}

}  // namespace velkor
