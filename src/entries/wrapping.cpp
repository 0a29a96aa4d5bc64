#include "entries/wrapping.h"

#include "text/text_helpers.h"

namespace velkor {

Cut CutPiece(std::string_view remaining) {
  const std::string_view window = remaining.substr(0, kPieceWidth);
  const std::size_t space = window.rfind(' ');
  const std::size_t length = space != std::string_view::npos ? space + 1 : kPieceWidth - 1;
  return Cut{remaining.substr(0, length), TrimLeadingSpace(remaining.substr(length))};
}

}  // namespace velkor
