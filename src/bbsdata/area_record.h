#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace velkor {

inline constexpr std::size_t kAreaRecordSize = 1120;

// The four texts read from one area file record; the rest is not used.
struct AreaRecord {
  std::string name;
  std::string downloadPath;
  std::string listPath;
  std::string description;
};

// Decodes one whole record. A text without its NUL ends with its span.
AreaRecord DecodeAreaRecord(std::string_view record);

// The number of whole records in the open area file; 0 when its length is unknown.
std::uint64_t CountAreaRecords(std::FILE* areaFile);

// Reads record `index`; false when it cannot be read whole, which ends the walk.
bool ReadAreaRecord(std::FILE* areaFile, std::uint64_t index, AreaRecord& area);

}  // namespace velkor
