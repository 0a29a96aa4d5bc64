#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace velkor {

// A file the run writes and replaces whole or not at all: the bytes go to a
// new hidden file beside it, which is renamed over the path only once every
// byte was written and the file closed without error. Until then readers see
// the old file. Written in place instead, as any program would: a path that
// is not a regular file (a device, a FIFO), a regular file with several hard
// links (so every link sees the new text), and a file whose folder does not
// let us create another one while the file itself may be written.
struct OutputFile {
  int fd = -1;
  std::string path;        // as configured, for messages
  std::string targetPath;  // `path` after its links: what the rename replaces
  std::string temporaryPath;  // empty when written in place
  std::optional<struct stat> previous;  // the file that stood at the path
  bool truncatePending = false;  // in place: emptied at the first write, not before
  std::atomic<bool> failed = false;  // set by the writer's thread too

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // a file neither committed nor discarded is discarded
};

// Opens the file for writing; false when it can be neither replaced nor
// written. Nothing at the path changes yet.
bool CreateOutputFile(OutputFile& file, const std::string& path);

// Writes every byte or marks the file failed; after a failure, writes nothing.
void WriteOutput(OutputFile& file, const char* bytes, std::size_t count);

// Closes the file and puts it in place, with the old file's mode, owner and
// group, or 0666 less the umask for a new one. False, and the old file left
// untouched, when any write, the close or the rename failed.
bool CommitOutputFile(OutputFile& file);

// Closes the file and removes the temporary file; the old file stays.
void DiscardOutputFile(OutputFile& file);

}  // namespace velkor
