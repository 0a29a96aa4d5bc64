#include "text/unchanged_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace velkor {

namespace {

constexpr std::size_t kCompareBlock = 64 * 1024;

// Reused by the writer's thread and the run's own.
char* CompareBuffer() {
  thread_local char buffer[kCompareBlock];
  return buffer;
}

// Reads up to `count` bytes at `offset`, fewer only at the end of the file
// or on an error (then -1).
ssize_t ReadAt(int fd, char* into, std::size_t count, off_t offset) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = pread(fd, into + done, count - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Any write to the file, a truncation or a change of its modes moves its
// change time.
bool Unchanged(const OutputFile& file) {
  struct stat now {};
  const struct stat& then = file.previousAtStart;
  return fstat(file.previousFd, &now) == 0 && now.st_dev == then.st_dev &&
         now.st_ino == then.st_ino && now.st_size == then.st_size &&
         SameTime(now.st_mtim, then.st_mtim) && SameTime(now.st_ctim, then.st_ctim);
}

bool WriteAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool CopyThroughBuffer(int from, off_t offset, off_t end, int to) {
  char* buffer = CompareBuffer();
  while (offset < end) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<off_t>(end - offset, static_cast<off_t>(kCompareBlock)));
    const ssize_t got = ReadAt(from, buffer, want, offset);
    if (got != static_cast<ssize_t>(want)) return false;
    if (!WriteAll(to, buffer, want)) return false;
    offset += got;
  }
  return true;
}

// In the kernel where it can (a file system of the same kind), else through
// the buffer.
bool CopyRange(int from, off_t length, int to) {
  off_t offset = 0;
  while (offset < length) {
    const ssize_t copied =
        copy_file_range(from, &offset, to, nullptr, static_cast<std::size_t>(length - offset), 0);
    if (copied > 0) continue;
    if (copied < 0 && errno == EINTR) continue;
    if (copied == 0) return false;  // the file ended early
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
        errno == EPERM || errno == ETXTBSY) {
      return CopyThroughBuffer(from, offset, length, to);
    }
    return false;
  }
  return true;
}

}  // namespace

bool StartComparing(OutputFile& file) {
  if (file.previousFd >= 0 || !file.previous || file.folder < 0) return false;
  // Without following a link or waiting for a FIFO put there meanwhile.
  const int fd = openat(file.folder, file.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != file.previous->st_dev ||
      info.st_ino != file.previous->st_ino) {
    close(fd);
    return false;
  }
  file.previousFd = fd;
  file.previousAtStart = info;
  file.sameLength = 0;
  return true;
}

std::size_t SamePrefix(OutputFile& file, const char* bytes, std::size_t count) {
  char* buffer = CompareBuffer();
  std::size_t same = 0;
  while (same < count) {
    const std::size_t want = std::min(count - same, kCompareBlock);
    if (file.sameLength + static_cast<off_t>(want) > file.previousAtStart.st_size) break;
    const ssize_t got = ReadAt(file.previousFd, buffer, want, file.sameLength);
    if (got != static_cast<ssize_t>(want) || std::memcmp(buffer, bytes + same, want) != 0) break;
    same += want;
    file.sameLength += static_cast<off_t>(want);
  }
  return same;
}

bool PreviousEndsHere(OutputFile& file) {
  if (file.sameLength != file.previousAtStart.st_size || !Unchanged(file)) return false;
  char probe = 0;
  return ReadAt(file.previousFd, &probe, 1, file.sameLength) == 0;
}

bool CopySamePrefix(OutputFile& file) {
  if (file.sameLength == 0) return true;
  return Unchanged(file) && CopyRange(file.previousFd, file.sameLength, file.fd) && Unchanged(file);
}

void StopComparing(OutputFile& file) {
  if (file.previousFd >= 0) close(file.previousFd);
  file.previousFd = -1;
}

}  // namespace velkor
