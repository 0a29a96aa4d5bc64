/*
 * Handles terminal control sequences by byte class. AnsiSequenceLength alone decides where one
 * ends; the other two jump from ESC to ESC and ask it.
 */
#include "text/ansi_sequences.h"

namespace velkor {

namespace {

constexpr char kEscape = '\x1B';

}  // namespace

std::size_t AnsiSequenceLength(std::string_view text) {
  if (text.size() < 2 || text[0] != kEscape || text[1] != '[') return 0;
  std::size_t i = 2;
  while (i < text.size() && text[i] >= 0x30 && text[i] <= 0x3F) ++i;
  while (i < text.size() && text[i] >= 0x20 && text[i] <= 0x2F) ++i;
  // ESC [ 1;33 m gets here with i at 6 and gives 7.
  if (i < text.size() && text[i] >= 0x40 && text[i] <= 0x7E) return i + 1;
  // Anything else ends a broken sequence, which goes up to there.
  return i;
}

bool HasAnsiSequence(std::string_view text) {
  for (std::size_t at = text.find(kEscape); at != std::string_view::npos;
       at = text.find(kEscape, at + 1)) {
    if (AnsiSequenceLength(text.substr(at)) > 0) return true;
  }
  return false;
}

void AppendWithoutAnsi(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const std::size_t at = text.find(kEscape);
    if (at == std::string_view::npos) break;
    const std::size_t length = AnsiSequenceLength(text.substr(at));
    // An ESC that starts no sequence is kept as text and stepped over, so each round shortens
    // `text` and the loop ends.
    out.append(text.substr(0, length > 0 ? at : at + 1));
    text.remove_prefix(at + (length > 0 ? length : 1));
  }
  out.append(text);
}

}  // namespace velkor
