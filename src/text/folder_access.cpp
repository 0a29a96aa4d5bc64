#include "text/folder_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>

namespace velkor {

namespace {

namespace fs = std::filesystem;

// The kernel's own file systems: a folder there either cannot be made at all
// or is no place for files (a folder made in a cgroup file system is a group).
bool IsPseudo(const struct statfs& info) {
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x9fa0:      // proc
    case 0x62656572:  // sysfs
    case 0x27e0eb:    // cgroup
    case 0x63677270:  // cgroup2
    case 0x64626720:  // debugfs
    case 0x74726163:  // tracefs
    case 0x73636673:  // securityfs
    case 0xf97cff8c:  // selinuxfs
    case 0x43415d53:  // smackfs
    case 0x6165676c:  // pstore
    case 0xde5e81e4:  // efivarfs
    case 0x42494e4d:  // binfmt_misc
    case 0x1cd1:      // devpts
    case 0x6e736673:  // nsfs
    case 0xcafe4a11:  // bpf
    case 0x65735543:  // fusectl
    case 0x62656570:  // configfs
      return true;
    default:
      return false;
  }
}

bool IsPseudoFileSystem(const std::string& folder) {
  struct statfs info {};
  return statfs(folder.c_str(), &info) == 0 && IsPseudo(info);
}

}  // namespace

FolderState ExamineFolder(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return FolderState::kMissing;
  if (!S_ISDIR(info.st_mode)) return FolderState::kNotAFolder;
  struct statvfs volume {};
  if (statvfs(folder.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0) {
    return FolderState::kReadOnly;
  }
  if (IsPseudoFileSystem(folder)) return FolderState::kPseudo;
  // A new name needs writing the folder and passing through it.
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return FolderState::kClosed;
  }
  return FolderState::kTakesNewFiles;
}

FolderState ExamineOpenFolder(int folder) {
  struct stat info {};
  if (fstat(folder, &info) != 0) return FolderState::kMissing;
  if (!S_ISDIR(info.st_mode)) return FolderState::kNotAFolder;
  struct statvfs volume {};
  if (fstatvfs(folder, &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0) {
    return FolderState::kReadOnly;
  }
  struct statfs system {};
  if (fstatfs(folder, &system) == 0 && IsPseudo(system)) return FolderState::kPseudo;
  if (faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) return FolderState::kClosed;
  return FolderState::kTakesNewFiles;
}

FolderForecast ForeseeFolderCreation(const std::string& folder) {
  FolderForecast forecast;
  std::error_code error;
  fs::path path = fs::absolute(fs::path(folder), error).lexically_normal();
  if (error) path = fs::path(folder);
  // A trailing slash leaves an empty last part.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) {
    path = path.parent_path();
  }
  forecast.exists = true;
  for (;;) {
    struct stat info {};
    // A link to nowhere is there, and no folder can be made in its place.
    if (lstat(path.c_str(), &info) == 0 || !path.has_parent_path() ||
        path.parent_path() == path) {
      break;
    }
    forecast.exists = false;
    path = path.parent_path();
  }
  forecast.existing = path.string();
  forecast.state = ExamineFolder(forecast.existing);
  if (forecast.state == FolderState::kMissing) forecast.state = FolderState::kNotAFolder;
  return forecast;
}

}  // namespace velkor
