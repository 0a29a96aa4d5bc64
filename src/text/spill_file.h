#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

// A temporary file of the run's own in `folder` that has no name from the
// moment it is made: it goes when it is closed or the process ends, however
// that ends. Gives the descriptor, or -1 with errno set.
int CreateSpillFile(int folder, std::string_view outputName);

// Bytes appended to a spill file through a buffer and read back from where
// they were put.
class SpillFile {
 public:
  SpillFile() = default;
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  bool Open(int folder, std::string_view outputName);

  // Appends the bytes and gives where they begin; false once a write failed.
  bool Append(std::string_view bytes, std::uint64_t& offset);

  // Reads `count` bytes from `offset` into `out`; false when they are not there.
  bool Read(std::uint64_t offset, std::size_t count, std::string& out);

  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }

 private:
  bool Flush();

  int fd_ = -1;
  std::uint64_t written_ = 0;  // bytes in the file
  std::string buffer_;         // bytes after them, not yet written
  int error_ = 0;
};

}  // namespace velkor
