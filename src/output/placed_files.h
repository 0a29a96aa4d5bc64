#pragma once

#include <sys/stat.h>

#include <string_view>

namespace velkor {

// Told of every file a rendering put in place, or left as it was when its
// bytes were the same, with what stood at its name right after: the night's
// record keeps them, so that a later run can tell they are still as the
// program left them.
class PlacedFiles {
 public:
  virtual ~PlacedFiles() = default;
  virtual void Placed(std::string_view name, const struct stat& info) = 0;
};

}  // namespace velkor
