#include "entries/wrapping.h"

#include <string.h>

#include "text/text_helpers.h"

namespace velkor {

Cut CutPiece(std::string_view remaining) {
  const std::size_t window = remaining.size() < kPieceWidth ? remaining.size() : kPieceWidth;
  // The C library searches backwards many bytes a step.
  const void* space = memrchr(remaining.data(), ' ', window);
  const std::size_t length =
      space != nullptr ? static_cast<const char*>(space) - remaining.data() + 1 : kPieceWidth - 1;
  return Cut{remaining.substr(0, length), TrimLeadingSpace(remaining.substr(length))};
}

}  // namespace velkor
