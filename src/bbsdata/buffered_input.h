#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace velkor {

// Forward reading of a binary file through one large buffer, so a database
// of a million small records costs a few hundred reads, not millions.
struct BufferedInput {
  std::FILE* file = nullptr;
  std::unique_ptr<char[]> buffer;  // not zero-filled: every area gets fresh ones
  std::size_t capacity = 0;
  std::size_t position = 0;
  std::size_t filled = 0;
  bool failed = false;  // end of file or a read error was met
};

BufferedInput MakeBufferedInput(std::FILE* file, std::size_t bufferSize);

// Copies up to `count` bytes into `destination` and gives the number copied;
// fewer than asked only at the end of the file or on a read error.
std::size_t ReadBytes(BufferedInput& input, char* destination, std::size_t count);

// Gives the next `count` bytes (at most the buffer's capacity) in one piece
// inside the buffer, without copying them out, and how many there are:
// fewer than asked only at the end of the file or on a read error. The bytes
// stay valid until the next read.
const char* ViewBytesSlowly(BufferedInput& input, std::size_t count, std::size_t& got);
inline const char* ViewBytes(BufferedInput& input, std::size_t count, std::size_t& got) {
  if (input.filled - input.position < count) return ViewBytesSlowly(input, count, got);
  // Almost always: the bytes are in the buffer already.
  const char* bytes = input.buffer.get() + input.position;
  input.position += count;
  got = count;
  return bytes;
}

// Repositions at `offset` from the start; false when that fails.
bool SeekTo(BufferedInput& input, std::uint64_t offset);

}  // namespace velkor
