#include "text/text_writer.h"

#include <cstring>

namespace velkor {

namespace {

constexpr std::size_t kFlushThreshold = 1 << 20;

void Flush(TextWriter& writer) {
  if (writer.pending.empty()) return;
  WriteOutput(writer.output, writer.pending.data(), writer.pending.size());
  writer.pending.clear();
}

}  // namespace

bool CreateTextWriter(TextWriter& writer, const std::string& path) {
  writer.pending.clear();
  if (!CreateOutputFile(writer.output, path)) return false;
  writer.pending.reserve(kFlushThreshold + 4096);
  return true;
}

void Write(TextWriter& writer, std::string_view text) {
  while (!text.empty()) {
    const void* found = std::memchr(text.data(), '\n', text.size());
    std::size_t run = found ? static_cast<const char*>(found) - text.data() : text.size();
    writer.pending.append(text.data(), run);
    if (found) {
      writer.pending.append("\r\n", 2);
      ++run;
    }
    text.remove_prefix(run);
    if (writer.pending.size() >= kFlushThreshold) Flush(writer);
  }
}

bool CloseTextWriter(TextWriter& writer) {
  if (writer.output.fd < 0) return !writer.output.failed;
  Flush(writer);
  return CommitOutputFile(writer.output);
}

void DiscardTextWriter(TextWriter& writer) {
  writer.pending.clear();
  DiscardOutputFile(writer.output);
}

}  // namespace velkor
