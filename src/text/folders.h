#pragma once

#include <string>

namespace velkor {

// Opens a folder for the *at calls, its listing and a lock; a folder that
// may be entered but not read is opened for the *at calls alone. -1 when it
// cannot be opened.
int OpenFolder(const std::string& path);

// The folder part of a path ("." when there is none) and its last name.
struct FolderAndName {
  std::string folder;
  std::string name;
};
FolderAndName SplitFolderAndName(const std::string& path);

}  // namespace velkor
