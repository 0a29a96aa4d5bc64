/*
 * Serves reads from one buffer whose unread bytes lie between position and filled, refilling it
 * from the file as they run out. Once `failed` is set the file is not read again until SeekTo
 * clears it, but bytes already buffered are still handed out.
 */
#include "bbsdata/buffered_input.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace velkor {

BufferedInput MakeBufferedInput(std::FILE* file, std::size_t bufferSize) {
  BufferedInput input;
  input.file = file;
  input.buffer.reset(new char[bufferSize]);
  input.capacity = bufferSize;
  return input;
}

std::size_t ReadBytes(BufferedInput& input, char* destination, std::size_t count) {
  std::size_t copied = 0;
  while (copied < count) {
    if (input.position == input.filled) {
      if (input.failed) break;
      input.position = 0;
      input.filled = std::fread(input.buffer.get(), 1, input.capacity, input.file);
      // A short fread means the end or an error; what it did bring is still copied.
      if (input.filled < input.capacity) input.failed = true;
      if (input.filled == 0) break;
    }
    const std::size_t take = std::min(count - copied, input.filled - input.position);
    std::memcpy(destination + copied, input.buffer.get() + input.position, take);
    input.position += take;
    copied += take;
  }
  return copied;
}

const char* ViewBytesSlowly(BufferedInput& input, std::size_t count, std::size_t& got) {
  if (!input.failed) {
    // Move the rest to the front and fill up behind it.
    const std::size_t rest = input.filled - input.position;
    // The ranges may overlap, hence memmove. With capacity 8, position 6 and 4 bytes wanted, 2
    // move to the front and up to 6 are read behind them.
    std::memmove(input.buffer.get(), input.buffer.get() + input.position, rest);
    input.position = 0;
    input.filled = rest;
    while (input.filled < count && input.filled < input.capacity) {
      const std::size_t read = std::fread(input.buffer.get() + input.filled, 1,
                                          input.capacity - input.filled, input.file);
      input.filled += read;
      if (read == 0) {
        input.failed = true;
        break;
      }
    }
  }
  // A count above the capacity is cut to what the full buffer holds.
  got = std::min(count, input.filled - input.position);
  const char* bytes = input.buffer.get() + input.position;
  input.position += got;
  return bytes;
}

bool SeekTo(BufferedInput& input, std::uint64_t offset) {
  // Emptied before the offset is checked, so a failed seek leaves no old bytes to be read.
  input.position = 0;
  input.filled = 0;
  input.failed = false;
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return false;
  return std::fseek(input.file, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace velkor
