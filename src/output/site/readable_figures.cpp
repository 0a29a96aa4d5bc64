#include "output/site/readable_figures.h"

#include "output/site/german_format.h"
#include "text/format.h"

namespace velkor {

namespace {

constexpr std::uint64_t kKibi = 1024;
constexpr const char* kUnits[] = {" KB", " MB", " GB", " TB"};
constexpr std::size_t kUnitCount = sizeof(kUnits) / sizeof(kUnits[0]);

// bytes / divisor in tenths, rounded to the nearest with ties up. The whole
// part and the remainder are taken apart first, so nothing overflows 64 bits
// for any size: the remainder stays below 2^40 and the whole part below 2^54.
std::uint64_t RoundedTenths(std::uint64_t bytes, std::uint64_t divisor) {
  const std::uint64_t whole = bytes / divisor;
  const std::uint64_t rest = bytes % divisor;
  return whole * 10 + (rest * 20 + divisor) / (2 * divisor);
}

}  // namespace

void AppendReadableSize(std::string& out, std::uint64_t bytes) {
  if (bytes < kKibi) {
    AppendGroupedDecimal(out, bytes);
    out.append(bytes == 1 ? " Byte" : " Bytes");
    return;
  }
  std::uint64_t divisor = kKibi;
  for (std::size_t unit = 0;; ++unit, divisor *= kKibi) {
    const std::uint64_t tenths = RoundedTenths(bytes, divisor);
    if (tenths < 10240 || unit + 1 == kUnitCount) {
      AppendGroupedDecimal(out, tenths / 10);
      out.push_back(',');
      AppendDecimal(out, tenths % 10);
      out.append(kUnits[unit]);
      return;
    }
  }
}

bool IsReadableSizeExact(std::uint64_t bytes) { return bytes < kKibi; }

void AppendExactSize(std::string& out, std::uint64_t bytes) {
  AppendGroupedDecimal(out, bytes);
  out.append(bytes == 1 ? " Byte" : " Bytes");
}

void AppendReadableDuration(std::string& out, std::uint64_t seconds) {
  if (seconds < 60) {
    AppendDecimal(out, seconds);
    out.append(" s");
    return;
  }
  // Rounded to the nearest minute, ties up.
  const std::uint64_t minutes = seconds / 60 + (seconds % 60 >= 30 ? 1 : 0);
  if (minutes < 60) {
    AppendDecimal(out, minutes);
    out.append(" min");
    return;
  }
  AppendGroupedDecimal(out, minutes / 60);
  out.append(" h");
  if (minutes % 60 != 0) {
    out.push_back(' ');
    AppendDecimal(out, minutes % 60);
    out.append(" min");
  }
}

bool IsReadableDurationExact(std::uint64_t seconds) { return seconds < 60; }

void AppendExactDuration(std::string& out, std::uint64_t seconds) {
  AppendGroupedDecimal(out, seconds);
  out.append(seconds == 1 ? " Sekunde" : " Sekunden");
}

}  // namespace velkor
