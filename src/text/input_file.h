#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

namespace velkor {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for reading bytes as they are. A folder opens on some systems
// and only fails at its first read, so it is refused here like a missing file.
FileHandle OpenInputFile(const std::string& path);

// Opens a file whose size gives its record count, so it must be a regular
// file. A pipe, a FIFO or a device is refused like a missing file, and
// without waiting: a FIFO with no writer would hold the open forever.
// The stream is unbuffered: its readers bring buffers of their own. `info`,
// when given, receives what the open file is.
FileHandle OpenRegularFile(const std::string& path, struct stat* info = nullptr);

// The file's length in bytes, or 0 when it cannot be determined.
unsigned long long FileLength(std::FILE* file);

}  // namespace velkor
