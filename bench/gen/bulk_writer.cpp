/*
 * Collects output in one large memory buffer and hands it to the file in big blocks. Writing is
 * open, any number of puts, then close; the tail of the data reaches the file only at close. A
 * write error is remembered in the writer and reported there, so puts need no checks.
 */
#include "gen/bulk_writer.h"

#include <cstring>

namespace velkor::bench {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

void Drain(BulkWriter& writer) {
  if (writer.used == 0) return;
  if (std::fwrite(writer.buffer.data(), 1, writer.used, writer.file) != writer.used) {
    writer.failed = true;
  }
  // Emptied even after a failed write, so that Put still finds room and its loop ends.
  writer.used = 0;
}

}  // namespace

bool OpenBulkWriter(BulkWriter& writer, const std::string& path) {
  writer.file = std::fopen(path.c_str(), "wb");
  writer.buffer.resize(kBufferSize);
  writer.used = 0;
  writer.failed = writer.file == nullptr;
  // The writer buffers itself, so stdio's own buffer is switched off; this must come before the
  // first write.
  if (writer.file != nullptr) std::setvbuf(writer.file, nullptr, _IONBF, 0);
  return !writer.failed;
}

void Put(BulkWriter& writer, std::string_view bytes) {
  while (!bytes.empty()) {
    // Drains only when more bytes arrive at a full buffer. The buffer must have been sized by
    // opening, or no byte could be taken and the loop would not end.
    if (writer.used == writer.buffer.size()) Drain(writer);
    const std::size_t room = writer.buffer.size() - writer.used;
    const std::size_t take = bytes.size() < room ? bytes.size() : room;
    std::memcpy(writer.buffer.data() + writer.used, bytes.data(), take);
    writer.used += take;
    bytes.remove_prefix(take);
  }
}

bool CloseBulkWriter(BulkWriter& writer) {
  if (writer.file == nullptr) return false;
  Drain(writer);
  if (std::fclose(writer.file) != 0) writer.failed = true;
  writer.file = nullptr;
  return !writer.failed;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  BulkWriter writer;
  if (!OpenBulkWriter(writer, path)) return false;
  Put(writer, bytes);
  return CloseBulkWriter(writer);
}

}  // namespace velkor::bench
