#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkor::bench {

inline constexpr std::size_t kAreaRecordBytes = 1120;
inline constexpr std::size_t kFileRecordBytes = 64;

struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};

// The UTC date of whole days since 1970-01-01.
CivilDate DateFromDays(std::int64_t days);

// The packed DOS date in the upper half and DOS time in the lower half.
std::uint32_t DosStamp(CivilDate date, unsigned hour, unsigned minute, unsigned second);

// One area record: name, download path, list path, description.
std::string AreaRecordBytes(std::string_view name, std::string_view downloadPath,
                            std::string_view listPath, std::string_view description);

// Appends one 64-byte FILES.DAT record.
void AppendFileRecord(std::string& out, std::string_view name, std::uint32_t stamp,
                      std::uint32_t size);

// Appends one FILES.DMP entry: the 16-bit length, the text and its NUL.
void AppendDescriptionEntry(std::string& out, std::string_view text);

}  // namespace velkor::bench
