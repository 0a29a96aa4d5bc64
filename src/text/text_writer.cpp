#include "text/text_writer.h"

#include <cstring>

namespace velkor {

bool CreateTextWriter(TextWriter& writer, const std::string& path) {
  return CreateFileWriter(writer.file, path);
}

void Write(TextWriter& writer, std::string_view text) {
  std::string& pending = writer.file.pending;
  while (!text.empty()) {
    const void* found = std::memchr(text.data(), '\n', text.size());
    std::size_t run = found ? static_cast<const char*>(found) - text.data() : text.size();
    pending.append(text.data(), run);
    if (found) {
      pending.append("\r\n", 2);
      ++run;
    }
    text.remove_prefix(run);
    FlushWhenFull(writer.file);
  }
}

bool CloseTextWriter(TextWriter& writer) { return CloseFileWriter(writer.file); }

void DiscardTextWriter(TextWriter& writer) { DiscardFileWriter(writer.file); }

}  // namespace velkor
