#include "text/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "text/file_identity.h"
#include "text/temporary_files.h"

namespace velkor {

namespace {

mode_t ProcessUmask() {
  // Reading the mask means setting it; done once, before any thread exists.
  static const mode_t mask = [] {
    const mode_t current = umask(0);
    umask(current);
    return current;
  }();
  return mask;
}

std::string TemporaryPattern(const std::string& target) {
  const std::filesystem::path path(target);
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string name = ".";
  name += path.filename().string();
  name += ".XXXXXX";
  return (folder / name).string();
}

bool OpenInPlace(OutputFile& file, bool truncateLater) {
  file.fd = open(file.targetPath.c_str(), O_WRONLY | O_CLOEXEC);
  file.truncatePending = truncateLater;
  return file.fd >= 0;
}

void TakeOldModeAndOwner(const OutputFile& file) {
  if (!file.previous) {
    fchmod(file.fd, 0666 & ~ProcessUmask());
    return;
  }
  // Only a privileged run may give a file away; the group alone may still
  // work. Otherwise the list belongs to whoever runs us, as a new file would.
  const struct stat& old = *file.previous;
  [[maybe_unused]] const bool ownerKept = fchown(file.fd, old.st_uid, old.st_gid) == 0 ||
                                          fchown(file.fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  fchmod(file.fd, old.st_mode & 07777);
}

}  // namespace

OutputFile::~OutputFile() { DiscardOutputFile(*this); }

bool CreateOutputFile(OutputFile& file, const std::string& path) {
  DiscardOutputFile(file);
  file.path = path;
  file.targetPath.clear();
  file.previous.reset();
  file.truncatePending = false;
  file.failed = false;
  if (path.empty()) return false;
  file.targetPath = FollowLinks(path);

  struct stat info {};
  const bool exists = stat(file.targetPath.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return false;
  if (exists && !S_ISREG(info.st_mode)) return OpenInPlace(file, false);
  if (exists && faccessat(AT_FDCWD, file.targetPath.c_str(), W_OK, AT_EACCESS) != 0) return false;
  if (exists && info.st_nlink > 1) return OpenInPlace(file, true);

  std::string temporary;
  file.fd = CreateTemporaryFile(TemporaryPattern(file.targetPath), temporary);
  if (file.fd >= 0) {
    file.temporaryPath = temporary;
    if (exists) file.previous = info;
    return true;
  }
  return exists && OpenInPlace(file, true);
}

void WriteOutput(OutputFile& file, const char* bytes, std::size_t count) {
  if (file.failed || file.fd < 0) return;
  if (file.truncatePending) {
    file.truncatePending = false;
    if (ftruncate(file.fd, 0) != 0) {
      file.failed = true;
      return;
    }
  }
  while (count > 0) {
    const ssize_t written = write(file.fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      file.failed = true;
      return;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

bool CommitOutputFile(OutputFile& file) {
  if (file.fd < 0) return false;
  WriteOutput(file, nullptr, 0);  // an in-place file that got no bytes is still emptied
  if (!file.temporaryPath.empty() && !file.failed) TakeOldModeAndOwner(file);
  if (close(file.fd) != 0) file.failed = true;
  file.fd = -1;
  if (file.temporaryPath.empty()) return !file.failed;
  if (!file.failed && rename(file.temporaryPath.c_str(), file.targetPath.c_str()) != 0) {
    file.failed = true;
  }
  if (file.failed) {
    RemoveTemporaryFile(file.temporaryPath);
  } else {
    ForgetTemporaryFile(file.temporaryPath);
  }
  file.temporaryPath.clear();
  return !file.failed;
}

void DiscardOutputFile(OutputFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
  if (!file.temporaryPath.empty()) RemoveTemporaryFile(file.temporaryPath);
  file.temporaryPath.clear();
}

}  // namespace velkor
