#include "text/json_writer.h"

#include "text/plain_runs.h"

namespace velkor {

bool NeedsJsonEscaping(std::string_view utf8) {
  static constexpr PlainBytes kJsonEscaped = {{'"', '\\'}};
  while (!utf8.empty()) {
    utf8.remove_prefix(PlainRunLength(utf8, kJsonEscaped));
    if (utf8.empty()) break;
    const auto byte = static_cast<unsigned char>(utf8.front());
    if (byte < 0x20 || byte == '"' || byte == '\\') return true;
    utf8.remove_prefix(1);
  }
  return false;
}

}  // namespace velkor
