#pragma once

#include <cstddef>

namespace velkor {

// Copies `count` bytes to `out` with every LF written as CR LF; gives the end
// of what was written. `out` must have room for twice `count`.
char* CopyWithCrLf(char* out, const char* bytes, std::size_t count);

}  // namespace velkor
