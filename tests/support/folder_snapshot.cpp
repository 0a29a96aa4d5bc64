/*
 * Records the state of a folder tree so that a test can compare it before and after a run, and
 * lists temporary files left in it. Snapshot maps relative paths to states; plain comparison
 * ignores times, and SameIncludingTimes adds them.
 */
#include "support/folder_snapshot.h"

#include <sys/stat.h>

#include "support/test_support.h"

namespace velkor::testing {

namespace fs = std::filesystem;

// The modification time is left out on purpose of this comparison. The inode counts, so a file
// replaced by one with the same bytes differs.
bool FileState::operator==(const FileState& other) const {
  return type == other.type && bytes == other.bytes && linkTarget == other.linkTarget &&
         mode == other.mode && inode == other.inode;
}

bool SameIncludingTimes(const std::map<std::string, FileState>& a,
                        const std::map<std::string, FileState>& b) {
  if (a != b) return false;
  for (const auto& [path, state] : a) {
    // The maps are equal by now and have the same keys, so at() finds the path.
    const timespec& other = b.at(path).modified;
    if (state.modified.tv_sec != other.tv_sec || state.modified.tv_nsec != other.tv_nsec) {
      return false;
    }
  }
  return true;
}

std::map<std::string, FileState> Snapshot(const fs::path& root) {
  std::map<std::string, FileState> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    FileState state;
    state.type = entry.symlink_status().type();
    struct stat info {};
    // lstat describes a symbolic link itself, not its target.
    lstat(entry.path().c_str(), &info);
    // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type.
    state.mode = info.st_mode & 07777;
    state.inode = info.st_ino;
    state.modified = info.st_mtim;
    if (state.type == fs::file_type::regular) state.bytes = ReadFile(entry.path());
    if (state.type == fs::file_type::symlink) state.linkTarget = fs::read_symlink(entry.path());
    files[fs::relative(entry.path(), root).string()] = state;
  }
  return files;
}

std::vector<std::string> TemporaryFiles(const fs::path& root) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".velkor-tmp.")) found.push_back(name);
  }
  return found;
}

}  // namespace velkor::testing
