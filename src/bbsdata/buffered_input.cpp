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

bool SeekTo(BufferedInput& input, std::uint64_t offset) {
  input.position = 0;
  input.filled = 0;
  input.failed = false;
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return false;
  return std::fseek(input.file, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace velkor
