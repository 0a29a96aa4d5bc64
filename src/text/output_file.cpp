#include "text/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "text/entry_trust.h"
#include "text/folders.h"
#include "text/leftovers.h"
#include "text/staged_copy.h"
#include "text/temporary_files.h"
#include "text/unchanged_output.h"

namespace velkor {

namespace {

constexpr char kDefaultStagingFolder[] = "/tmp";

mode_t ProcessUmask() {
  // Reading the mask means setting it; done once, before any thread exists.
  static const mode_t mask = [] {
    const mode_t current = umask(0);
    umask(current);
    return current;
  }();
  return mask;
}

// `temporaryFolder` is often just a copy of `folder`, and CreateOutputFileIn borrows its caller's
// descriptor. The two owns flags keep a shared descriptor from being closed twice and a borrowed
// one from being closed at all.
void CloseFolders(OutputFile& file) {
  if (file.ownsTemporaryFolder && file.temporaryFolder >= 0) close(file.temporaryFolder);
  if (file.ownsFolder && file.folder >= 0) close(file.folder);
  file.temporaryFolder = -1;
  file.ownsTemporaryFolder = false;
  file.folder = -1;
  file.ownsFolder = false;
}

void Reset(OutputFile& file) {
  // Has to come first: removing the temporary file still needs the folder descriptor and the name
  // that are cleared afterwards.
  DiscardOutputFile(file);
  file.path.clear();
  file.way = OutputWay::kReplace;
  file.targetPath.clear();
  file.folderPath.clear();
  file.name.clear();
  file.folderTakesNewFiles = false;
  file.folderState = FolderState::kMissing;
  file.refusal = OutputRefusal::kNone;
  file.doubted = DoubtedEntry{};
  file.mayWriteInPlace = false;
  file.stagingFolderPath.clear();
  file.previous.reset();
  file.previousIsOwn = false;
  file.neverReplace = false;
  file.sameLength = 0;
  file.kept = false;
  file.failed = false;
}

bool MakeTemporaryIn(OutputFile& file, int folder) {
  file.fd = CreateTemporaryFile(folder, file.name, file.temporaryName);
  if (file.fd < 0) return false;
  file.temporaryFolder = folder;
  return true;
}

std::string StagingFolderOf(const OutputFile& file) {
  return file.stagingFolderPath.empty() ? std::string(kDefaultStagingFolder) : file.stagingFolderPath;
}

// The staging file beside the file, or in the staging folder when the
// file's folder takes none.
bool MakeStagingFile(OutputFile& file) {
  if (file.folderTakesNewFiles && MakeTemporaryIn(file, file.folder)) return true;
  const int staging = OpenFolder(StagingFolderOf(file));
  if (staging < 0) return false;
  if (!MakeTemporaryIn(file, staging)) {
    close(staging);
    return false;
  }
  file.ownsTemporaryFolder = true;
  return true;
}

bool Rename(const OutputFile& file) {
  if (file.neverReplace) {
    // When something has appeared at the name, this fails with EEXIST, which counts as a failed
    // commit. Only EINVAL and ENOSYS, the signs of missing support, lead on to the plain rename.
    if (renameat2(file.temporaryFolder, file.temporaryName.c_str(), file.folder,
                  file.name.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    // A file system that cannot refuse to replace is used as it is.
    if (errno != EINVAL && errno != ENOSYS) return false;
  }
  return renameat(file.temporaryFolder, file.temporaryName.c_str(), file.folder,
                  file.name.c_str()) == 0;
}

}  // namespace

bool IsOwnFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_nlink == 1 && IsRunUserOrRoot(info.st_uid);
}

void TakeModeAndOwner(int fd, const std::optional<struct stat>& own) {
  if (!own) {
    // fchmod does not apply the umask by itself, so it is taken off here: a mask of 022 gives
    // 0644.
    fchmod(fd, 0666 & ~ProcessUmask());
    return;
  }
  // A run as the board's user cannot give a file to root; the group alone
  // may still work. Otherwise the file belongs to whoever runs us.
  const struct stat& old = *own;
  [[maybe_unused]] const bool ownerKept = fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                          fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  // The mode follows the owner because a change of owner may clear the set-user-ID and
  // set-group-ID bits, which 07777 includes.
  fchmod(fd, old.st_mode & 07777);
}

OutputFile::~OutputFile() { DiscardOutputFile(*this); }

bool PrepareOutputFile(OutputFile& file, const std::string& path, const std::string& stagingFolder) {
  Reset(file);
  file.path = path;
  file.stagingFolderPath = stagingFolder;
  const auto refuse = [&file](OutputRefusal refusal) {
    file.refusal = refusal;
    return false;
  };
  if (path.empty()) return refuse(OutputRefusal::kNoPath);
  ReachedPath reached = ReachOutputPath(path);
  file.targetPath = reached.text;
  file.folderPath = reached.folderPath;
  switch (reached.end) {
    case PathEnd::kReached: break;
    case PathEnd::kNoName: {
      // Only looked at: "LISTEN/" names a folder.
      struct stat info {};
      const bool folder = stat(file.targetPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
      return refuse(folder ? OutputRefusal::kFolder : OutputRefusal::kNoPath);
    }
    case PathEnd::kLinkLoop: return refuse(OutputRefusal::kLinkLoop);
    case PathEnd::kFolderMissing: return refuse(OutputRefusal::kFolderMissing);
    case PathEnd::kDoubtedLink:
      file.doubted = std::move(reached.doubted);
      return refuse(OutputRefusal::kDoubtedLink);
  }
  // From here `file` owns the folder. A refusal further down leaves it open until the next reset,
  // a discard or the destructor.
  file.folder = reached.folder;
  file.ownsFolder = true;
  file.name = std::move(reached.name);

  const bool exists = reached.exists;
  const struct stat& info = reached.entry;
  if (exists && S_ISDIR(info.st_mode)) return refuse(OutputRefusal::kFolder);
  const bool writable =
      exists && faccessat(file.folder, file.name.c_str(), W_OK, AT_EACCESS) == 0;
  if (exists && !writable) return refuse(OutputRefusal::kNotWritable);
  // Read-only and kernel file systems take no file, whatever the modes say.
  file.folderState = ExamineOpenFolder(file.folder);
  file.folderTakesNewFiles = file.folderState == FolderState::kTakesNewFiles;
  if (exists) {
    file.previous = info;
    file.previousIsOwn = IsOwnFile(info);
    struct stat folder {};
    if (fstat(file.folder, &folder) == 0) {
      file.doubted = {file.targetPath, file.folderPath, info, folder, JudgeEntry(folder, info)};
      file.mayWriteInPlace = file.doubted.doubt == EntryDoubt::kNone;
    }
  }
  // The order matters. A file with two links goes to kStageThenCopy even where its folder takes
  // new files, since a rename would leave the other name with the old text. Only then does the
  // folder decide between replacing and copying.
  if (exists && !S_ISREG(info.st_mode)) {
    file.way = OutputWay::kStream;
  } else if (exists && info.st_nlink > 1) {
    file.way = OutputWay::kStageThenCopy;
  } else if (file.folderTakesNewFiles) {
    file.way = OutputWay::kReplace;
  } else if (exists) {
    file.way = OutputWay::kStageThenCopy;
  } else {
    return refuse(OutputRefusal::kFolderTakesNoFile);
  }
  // A doubted file is no obstacle to kReplace, which writes to a new file and never into the old
  // one. The other two ways write into what stands there, so they need a judged entry.
  if (file.way != OutputWay::kReplace && !file.mayWriteInPlace) {
    return refuse(OutputRefusal::kDoubtedFile);
  }
  if (file.way == OutputWay::kStageThenCopy && !file.folderTakesNewFiles &&
      ExamineFolder(StagingFolderOf(file)) != FolderState::kTakesNewFiles) {
    return refuse(OutputRefusal::kNoStagingRoom);
  }
  return true;
}

bool OpenOutputFile(OutputFile& file) {
  if (file.fd >= 0) return true;
  if (file.folder < 0) return false;
  if (file.way == OutputWay::kStream) {
    // What was judged, not what may stand there now.
    file.fd = openat(file.folder, file.name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    // Device and inode together identify a file, so another one put at the name since
    // PrepareOutputFile is closed again unwritten.
    struct stat info {};
    if (file.fd >= 0 && (fstat(file.fd, &info) != 0 || info.st_dev != file.previous->st_dev ||
                         info.st_ino != file.previous->st_ino)) {
      close(file.fd);
      file.fd = -1;
    }
    return file.fd >= 0;
  }
  // Comes before this run's own temporary file is made, as that one would carry a name of the same
  // pattern.
  RemoveLeftovers(file.folder, file.name);
  if (file.way == OutputWay::kReplace) {
    if (MakeTemporaryIn(file, file.folder)) return true;
    // The folder takes no new file after all: an existing file of the
    // run's own may still be written in place, from a staging file.
    if (!file.previous || !file.mayWriteInPlace) return false;
    // CommitOutputFile goes by `way`, so it has to change here, or the commit would try to rename
    // the staging file.
    file.way = OutputWay::kStageThenCopy;
    file.folderTakesNewFiles = false;
  }
  return MakeStagingFile(file);
}

bool CreateOutputFile(OutputFile& file, const std::string& path) {
  return PrepareOutputFile(file, path, kDefaultStagingFolder) && OpenOutputFile(file);
}

bool CreateOutputFileIn(OutputFile& file, int folder, const std::string& name,
                        const std::string& shownPath) {
  Reset(file);
  file.path = shownPath;
  file.targetPath = shownPath;
  file.name = name;
  file.folder = folder;
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(info.st_mode)) return false;
    file.previous = info;
    file.previousIsOwn = IsOwnFile(info);
  } else {
    file.neverReplace = true;
  }
  return MakeTemporaryIn(file, folder);
}

void KeepPreviousIfSame(OutputFile& file) {
  if (file.fd < 0 || file.way == OutputWay::kStream) return;
  // A file written in place keeps its inode anyway; one that is replaced is
  // kept only where the replacement would have taken its mode and owner.
  const bool eligible =
      file.way == OutputWay::kStageThenCopy ? file.mayWriteInPlace : file.previousIsOwn;
  // From then on a `previousFd` of 0 or more tells WriteOutput and CommitOutputFile that the
  // comparison is still running.
  if (eligible) StartComparing(file);
}

void WriteOutput(OutputFile& file, const char* bytes, std::size_t count) {
  if (file.failed || file.fd < 0) return;
  if (file.previousFd >= 0) {
    // With an old file "abcdef" and "abc" already found equal, writing "dxf" matches one byte
    // more. The equal "abcd" is then copied from the old file, the comparison ends, and the loop
    // below writes "xf".
    const std::size_t same = SamePrefix(file, bytes, count);
    if (same == count) return;
    bytes += same;
    count -= same;
    const bool copied = CopySamePrefix(file);
    StopComparing(file);
    if (!copied) {
      file.failed = true;
      return;
    }
  }
  while (count > 0) {
    const ssize_t written = write(file.fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    // A short write goes round the loop again with the rest; a write of zero bytes counts as
    // failure, or the loop might never end.
    if (written <= 0) {
      file.failed = true;
      return;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

namespace {

// What stands at the file's path now, when it is the file of inode `inode`.
std::optional<struct stat> PlacedFile(const OutputFile& file, ino_t inode) {
  struct stat info {};
  if (file.folder < 0 || fstatat(file.folder, file.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode) || info.st_ino != inode) {
    return std::nullopt;
  }
  return info;
}

}  // namespace

bool CommitOutputFile(OutputFile& file) {
  if (file.fd < 0) return false;
  file.placed.reset();
  if (file.previousFd >= 0) {
    if (!file.failed && PreviousEndsHere(file)) {
      StopComparing(file);
      if (file.way == OutputWay::kReplace) file.placed = PlacedFile(file, file.previousAtStart.st_ino);
      DiscardOutputFile(file);
      file.kept = true;
      return true;
    }
    // The new bytes end before the old ones: they are the equal part.
    if (!file.failed && !CopySamePrefix(file)) file.failed = true;
    StopComparing(file);
  }
  switch (file.way) {
    case OutputWay::kStream:
      if (close(file.fd) != 0) file.failed = true;
      file.fd = -1;
      break;
    case OutputWay::kReplace: {
      if (!file.failed) {
        TakeModeAndOwner(file.fd, file.previousIsOwn ? file.previous : std::nullopt);
      }
      struct stat written {};
      const bool known = fstat(file.fd, &written) == 0;
      if (close(file.fd) != 0) file.failed = true;
      file.fd = -1;
      if (!file.failed && !Rename(file)) file.failed = true;
      if (file.failed) {
        RemoveTemporaryFile(file.temporaryFolder, file.temporaryName);
      } else {
        ForgetTemporaryFile(file.temporaryFolder, file.temporaryName);
        if (known) file.placed = PlacedFile(file, written.st_ino);
      }
      file.temporaryName.clear();
      break;
    }
    case OutputWay::kStageThenCopy:
      if (!file.failed && !CopyStagedFile(file.fd, file.folder, file.name, *file.previous)) {
        file.failed = true;
      }
      close(file.fd);
      file.fd = -1;
      RemoveTemporaryFile(file.temporaryFolder, file.temporaryName);
      file.temporaryName.clear();
      break;
  }
  CloseFolders(file);
  return !file.failed;
}

void DiscardOutputFile(OutputFile& file) {
  StopComparing(file);
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
  // Needs `temporaryFolder` open, so CloseFolders comes last. The cleared name and descriptors
  // leave a later call, such as the destructor's, nothing to remove or close twice.
  if (!file.temporaryName.empty()) RemoveTemporaryFile(file.temporaryFolder, file.temporaryName);
  file.temporaryName.clear();
  CloseFolders(file);
}

}  // namespace velkor
