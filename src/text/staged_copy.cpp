/*
 * Writes a staged file's contents over an existing file, keeping that file's inode instead of
 * renaming a new one into place. CopyStagedFile opens and checks the target, reserves room, copies
 * block by block and cuts the length last. Reads and writes give their offsets, so neither
 * descriptor's file position matters.
 */
#include "text/staged_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace velkor {

namespace {

constexpr std::size_t kCopyBlock = 256 * 1024;

bool WriteAll(int fd, const char* bytes, std::size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t written = pwrite(fd, bytes, count, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

bool CopyBytes(int from, int to, off_t length) {
  std::unique_ptr<char[]> block(new char[kCopyBlock]);
  for (off_t offset = 0; offset < length;) {
    const ssize_t got = pread(from, block.get(), kCopyBlock, offset);
    if (got < 0 && errno == EINTR) continue;
    // An end before `length` means the staged file shrank after it was measured, so the copy
    // fails.
    if (got <= 0) return false;
    if (!WriteAll(to, block.get(), static_cast<std::size_t>(got), offset)) return false;
    offset += got;
  }
  return true;
}

// Reserves the blocks for `length` bytes without changing what readers
// see; a file system that cannot reserve ahead just goes on.
bool Reserve(int fd, off_t length) {
  // fallocate rejects a length of zero.
  if (length == 0) return true;
  int result = 0;
  do {
    result = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
  } while (result != 0 && errno == EINTR);
  return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL;
}

}  // namespace

bool CopyStagedFile(int staged, int folder, const std::string& name, const struct stat& expected) {
  struct stat stagedInfo {};
  if (fstat(staged, &stagedInfo) != 0) return false;
  const off_t length = stagedInfo.st_size;
  // Not through a link, and without waiting for a FIFO put there meanwhile.
  const int fd = openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // Checked on the open descriptor, so the file compared is the very one written to. The open did
  // not truncate, so a mismatch leaves the contents as they were.
  bool copied = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == expected.st_dev &&
                info.st_ino == expected.st_ino;
  // Each step runs only if the one before succeeded. With 500 old bytes and 300 new ones, bytes
  // 300 to 499 go only after the copy is complete.
  copied = copied && Reserve(fd, length) && CopyBytes(staged, fd, length) &&
           ftruncate(fd, length) == 0;
  // Some file systems report a failed write only on close.
  if (close(fd) != 0) copied = false;
  return copied;
}

}  // namespace velkor
