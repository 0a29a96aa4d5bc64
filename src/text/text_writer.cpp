#include "text/text_writer.h"

#include <cstring>

namespace velkor {

namespace {

constexpr std::size_t kFlushThreshold = 1 << 20;

void Flush(TextWriter& writer) {
  if (writer.pending.empty()) return;
  if (!writer.failed &&
      std::fwrite(writer.pending.data(), 1, writer.pending.size(), writer.file.get()) !=
          writer.pending.size()) {
    writer.failed = true;
  }
  writer.pending.clear();
}

}  // namespace

bool CreateTextWriter(TextWriter& writer, const std::string& path) {
  writer.file.reset(std::fopen(path.c_str(), "wb"));
  writer.failed = false;
  writer.pending.clear();
  if (!writer.file) return false;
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
  if (!writer.file) return !writer.failed;
  Flush(writer);
  if (std::fflush(writer.file.get()) != 0) writer.failed = true;
  if (std::fclose(writer.file.release()) != 0) writer.failed = true;
  return !writer.failed;
}

}  // namespace velkor
