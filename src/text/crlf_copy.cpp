/*
 * Jumps from LF to LF with memchr and copies the stretches between them whole.
 */
#include "text/crlf_copy.h"

#include <cstring>

namespace velkor {

char* CopyWithCrLf(char* out, const char* bytes, std::size_t count) {
  const char* end = bytes + count;
  while (bytes < end) {
    const auto* found = static_cast<const char*>(std::memchr(bytes, '\n', end - bytes));
    const std::size_t run = (found != nullptr ? found : end) - bytes;
    std::memcpy(out, bytes, run);
    out += run;
    bytes += run;
    // A CR already before the LF is copied too, giving CR CR LF.
    if (found != nullptr) {
      *out++ = '\r';
      *out++ = '\n';
      ++bytes;
    }
  }
  return out;
}

}  // namespace velkor
