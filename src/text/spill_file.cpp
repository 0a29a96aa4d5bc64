/*
 * Keeps appended bytes in an unnamed file behind a memory buffer and reads them back by offset.
 * Offsets count from the first byte appended: those below `written_` lie in the file, the later
 * ones in the buffer in the same order. Append calls Flush once the buffer is full, which moves
 * that border up, and Read joins the two sides.
 */
#include "text/spill_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/temporary_files.h"

namespace velkor {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

int CreateSpillFile(int folder, std::string_view outputName) {
  std::string name;
  const int fd = CreateTemporaryFile(folder, outputName, name);
  if (fd < 0) return -1;
  RemoveTemporaryFile(folder, name);
  return fd;
}

SpillFile::~SpillFile() {
  if (fd_ >= 0) close(fd_);
}

bool SpillFile::Open(int folder, std::string_view outputName) {
  fd_ = CreateSpillFile(folder, outputName);
  if (fd_ < 0) error_ = errno;
  return fd_ >= 0;
}

bool SpillFile::Flush() {
  const char* bytes = buffer_.data();
  std::size_t count = buffer_.size();
  while (count > 0) {
    const ssize_t done = pwrite(fd_, bytes, count, static_cast<off_t>(written_));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // The error has to stay set: after a partial write `written_` has moved on while the buffer
      // still begins with the bytes already written, so Append and Read must refuse from here on.
      error_ = done == 0 ? EIO : errno;
      return false;
    }
    bytes += done;
    count -= static_cast<std::size_t>(done);
    written_ += static_cast<std::uint64_t>(done);
  }
  buffer_.clear();
  return true;
}

bool SpillFile::Append(std::string_view bytes, std::uint64_t& offset) {
  if (fd_ < 0 || error_ != 0) return false;
  // With 100 bytes written and 20 waiting, the new bytes begin at 120, whether or not this call
  // flushes.
  offset = written_ + buffer_.size();
  buffer_.append(bytes);
  return buffer_.size() < kBufferSize || Flush();
}

bool SpillFile::Read(std::uint64_t offset, std::size_t count, std::string& out) {
  out.resize(count);
  if (fd_ < 0 || error_ != 0 || offset + count > written_ + buffer_.size()) return false;
  std::size_t done = 0;
  // What still waits in the buffer comes from there.
  while (done < count && offset + done < written_) {
    // With 100 written and 20 waiting, 30 bytes from offset 80 are 20 from the file and then the
    // buffer's first 10.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(count - done, written_ - offset - done));
    const ssize_t got = pread(fd_, out.data() + done, want, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error_ = got == 0 ? EIO : errno;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  if (done < count) {
    std::memcpy(out.data() + done, buffer_.data() + (offset + done - written_), count - done);
  }
  return true;
}

}  // namespace velkor
