/*
 * Builds the byte records of a board's database in memory. A day number becomes a calendar date,
 * the date a packed stamp, and the stamp goes into a file record. The functions share no state and
 * write no files: results are returned or appended to the caller's string.
 */
#include "gen/board_records.h"

#include <cstring>

namespace velkor::bench {

namespace {

void PutText(std::string& record, std::size_t offset, std::size_t room, std::string_view text) {
  // Cuts long text to room - 1 bytes, so the last byte of the field keeps the NUL the record was
  // filled with.
  const std::size_t length = text.size() < room ? text.size() : room - 1;
  std::memcpy(record.data() + offset, text.data(), length);
}

void PutLittleEndian32(char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

CivilDate DateFromDays(std::int64_t days) {
  // Counts from 0000-03-01 instead, so a leap day comes last in its year. Day 0 becomes 719468:
  // era 4, year of era 369, day of year 306, mp 10, which gives 1970-01-01.
  days += 719468;
  // Division truncates toward zero; the shift by 146096 makes it round down for negative days.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

std::uint32_t DosStamp(CivilDate date, unsigned hour, unsigned minute, unsigned second) {
  // Seven bits hold 1980 to 2107; earlier years become field 0 but keep month and day.
  const unsigned yearField = date.year >= 1980 ? static_cast<unsigned>(date.year - 1980) : 0u;
  const std::uint32_t dosDate = (yearField & 0x7F) << 9 | static_cast<unsigned>(date.month) << 5 |
                                static_cast<unsigned>(date.day);
  // Seconds are stored in steps of two. 1995-04-01 12:30:10 gives 0x1E81 and 0x63C5.
  const std::uint32_t dosTime = hour << 11 | minute << 5 | second / 2;
  return dosDate << 16 | dosTime;
}

std::string AreaRecordBytes(std::string_view name, std::string_view downloadPath,
                            std::string_view listPath, std::string_view description) {
  std::string record(kAreaRecordBytes, '\0');
  PutText(record, 8, 398 - 8, name);
  PutText(record, 398, 638 - 398, downloadPath);
  PutText(record, 638, 718 - 638, listPath);
  PutText(record, 718, kAreaRecordBytes - 718, description);
  return record;
}

void AppendFileRecord(std::string& out, std::string_view name, std::uint32_t stamp,
                      std::uint32_t size) {
  const std::size_t start = out.size();
  out.append(kFileRecordBytes, '\0');
  char* record = out.data() + start;
  // At most 27 bytes are copied, so byte 27 stays NUL before the stamp.
  std::memcpy(record, name.data(), name.size() < 27 ? name.size() : 27);
  PutLittleEndian32(record + 28, stamp);
  PutLittleEndian32(record + 34, size);
}

void AppendDescriptionEntry(std::string& out, std::string_view text) {
  // The length counts the NUL: "abc" is stored as 04 00, three letters, 00. Text must stay below
  // 65535 bytes to fit 16 bits.
  const std::size_t length = text.size() + 1;
  out.push_back(static_cast<char>(length & 0xFF));
  out.push_back(static_cast<char>((length >> 8) & 0xFF));
  out.append(text);
  out.push_back('\0');
}

}  // namespace velkor::bench
