#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velkor::bench {

// A file written through one large buffer: a few big writes per file.
struct BulkWriter {
  std::FILE* file = nullptr;
  std::vector<char> buffer;
  std::size_t used = 0;
  bool failed = false;
};

bool OpenBulkWriter(BulkWriter& writer, const std::string& path);
void Put(BulkWriter& writer, std::string_view bytes);
// Flushes and closes; false when anything failed since opening.
bool CloseBulkWriter(BulkWriter& writer);

// Writes a whole small file at once; false on failure.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace velkor::bench
