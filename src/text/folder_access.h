#pragma once

#include <string>

namespace velkor {

// Whether a folder can take a new file or folder, as far as can be told
// without making one.
enum class FolderState {
  kTakesNewFiles,
  kMissing,
  kNotAFolder,
  kClosed,    // we may not create anything in it
  kReadOnly,  // on a file system mounted read-only
  kPseudo,    // on a file system of the kernel (proc, sysfs ...) that holds no files of ours
};

FolderState ExamineFolder(const std::string& folder);

// The same for a folder that is open (a descriptor of it, O_PATH will do).
FolderState ExamineOpenFolder(int folder);

// What making `folder` with its parents would meet: the folder itself when it
// exists, else the nearest ancestor that exists, and that one's state.
struct FolderForecast {
  bool exists = false;   // `folder` is there already (as a folder or not)
  std::string existing;  // the nearest existing path, `folder` or an ancestor
  FolderState state = FolderState::kMissing;
};

FolderForecast ForeseeFolderCreation(const std::string& folder);

}  // namespace velkor
