#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velkor::testing {

// What an entry of a folder is, links not followed.
struct FileState {
  std::filesystem::file_type type = std::filesystem::file_type::none;
  std::string bytes;  // of a regular file
  std::string linkTarget;
  mode_t mode = 0;
  ino_t inode = 0;
  timespec modified{};  // not compared: a folder's time moves with any file made in it
  bool operator==(const FileState& other) const;
};

// True when both snapshots hold the same entries, unchanged, times included.
bool SameIncludingTimes(const std::map<std::string, FileState>& a,
                        const std::map<std::string, FileState>& b);

// Every entry below `root`, by its path relative to `root`.
std::map<std::string, FileState> Snapshot(const std::filesystem::path& root);

// The names below `root` that look like the temporary files a run writes
// its outputs to (".velkor-tmp.NAME.XXXXXX").
std::vector<std::string> TemporaryFiles(const std::filesystem::path& root);

}  // namespace velkor::testing
