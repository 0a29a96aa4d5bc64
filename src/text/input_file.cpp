/*
 * Opens input files as owned stdio streams, checking the type on the open descriptor rather than
 * on the path, so the answer holds for the very file that is read.
 */
#include "text/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor {

FileHandle OpenInputFile(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  struct stat info {};
  if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
  return file;
}

FileHandle OpenRegularFile(const std::string& path, struct stat* info) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // O_NONBLOCK may stay: it changes nothing for a regular file.
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    close(fd);
    return nullptr;
  }
  // Once fdopen succeeds the stream owns `fd`; before that, each failure has to close it by hand.
  FileHandle file(fdopen(fd, "rb"));
  if (!file) {
    close(fd);
    return nullptr;
  }
  setvbuf(file.get(), nullptr, _IONBF, 0);
  // Set on success only; a refused file leaves the caller's `info` untouched.
  if (info != nullptr) *info = opened;
  return file;
}

unsigned long long FileLength(std::FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<unsigned long long>(info.st_size);
}

}  // namespace velkor
