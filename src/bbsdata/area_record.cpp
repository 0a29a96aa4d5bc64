/*
 * Reads the area file as a row of records of fixed size and cuts four texts out of each.
 * ReadAreaRecord seeks to the index itself, so records can be read in any order, and hands the
 * bytes to DecodeAreaRecord.
 */
#include "bbsdata/area_record.h"

#include <limits>

#include "text/input_file.h"

namespace velkor {

namespace {

struct Span {
  std::size_t offset;
  std::size_t end;  // one past the last byte the text and its NUL may use
};

// The spans adjoin, each beginning where the last one ends; the first 8 bytes are skipped.
constexpr Span kName{8, 398};
constexpr Span kDownloadPath{398, 638};
constexpr Span kListPath{638, 718};
constexpr Span kDescription{718, kAreaRecordSize};

std::string TextInSpan(std::string_view record, Span span) {
  std::string_view field = record.substr(span.offset, span.end - span.offset);
  // Without a NUL, find gives npos and substr takes the whole span.
  return std::string(field.substr(0, field.find('\0')));
}

}  // namespace

AreaRecord DecodeAreaRecord(std::string_view record) {
  AreaRecord area;
  if (record.size() < kAreaRecordSize) return area;
  area.name = TextInSpan(record, kName);
  area.downloadPath = TextInSpan(record, kDownloadPath);
  area.listPath = TextInSpan(record, kListPath);
  area.description = TextInSpan(record, kDescription);
  return area;
}

std::uint64_t CountAreaRecords(std::FILE* areaFile) {
  // Division drops a partial record at the end: 2500 bytes count as 2.
  return FileLength(areaFile) / kAreaRecordSize;
}

bool ReadAreaRecord(std::FILE* areaFile, std::uint64_t index, AreaRecord& area) {
  // Keeps the byte offset within long, which fseek takes.
  if (index > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) / kAreaRecordSize) {
    return false;
  }
  if (std::fseek(areaFile, static_cast<long>(index * kAreaRecordSize), SEEK_SET) != 0) {
    return false;
  }
  char record[kAreaRecordSize];
  // A short read leaves `area` as it was.
  if (std::fread(record, 1, sizeof record, areaFile) != sizeof record) return false;
  area = DecodeAreaRecord(std::string_view(record, sizeof record));
  return true;
}

}  // namespace velkor
