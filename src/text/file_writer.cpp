#include "text/file_writer.h"

namespace velkor {

namespace {

constexpr std::size_t kFlushThreshold = 1 << 20;

void Flush(FileWriter& writer) {
  if (writer.pending.empty()) return;
  WriteOutput(writer.output, writer.pending.data(), writer.pending.size());
  writer.pending.clear();
}

}  // namespace

bool CreateFileWriter(FileWriter& writer, const std::string& path) {
  writer.pending.clear();
  if (!CreateOutputFile(writer.output, path)) return false;
  writer.pending.reserve(kFlushThreshold + 4096);
  return true;
}

void WriteBytes(FileWriter& writer, std::string_view bytes) {
  writer.pending.append(bytes);
  FlushWhenFull(writer);
}

void FlushWhenFull(FileWriter& writer) {
  if (writer.pending.size() >= kFlushThreshold) Flush(writer);
}

bool CloseFileWriter(FileWriter& writer) {
  if (writer.output.fd < 0) return !writer.output.failed;
  Flush(writer);
  return CommitOutputFile(writer.output);
}

void DiscardFileWriter(FileWriter& writer) {
  writer.pending.clear();
  DiscardOutputFile(writer.output);
}

}  // namespace velkor
