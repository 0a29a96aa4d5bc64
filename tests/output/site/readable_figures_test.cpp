#include "output/site/readable_figures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velkor {
namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = kKiB * kKiB;
constexpr std::uint64_t kGiB = kMiB * kKiB;
constexpr std::uint64_t kTiB = kGiB * kKiB;

struct SizeCase {
  std::uint64_t bytes;
  std::string readable;
  std::string exact;
};

TEST(ReadableFigures, SizesAtTheirBoundaries) {
  const std::vector<SizeCase> cases = {
      {0, "0 Bytes", "0 Bytes"},
      {1, "1 Byte", "1 Byte"},
      {2, "2 Bytes", "2 Bytes"},
      {999, "999 Bytes", "999 Bytes"},
      {1000, "1.000 Bytes", "1.000 Bytes"},
      {1023, "1.023 Bytes", "1.023 Bytes"},
      {1024, "1,0 KB", "1.024 Bytes"},
      {1075, "1,0 KB", "1.075 Bytes"},
      {1076, "1,1 KB", "1.076 Bytes"},
      // 1280 bytes are 1,25 KB exactly: the tie goes up, one byte less down.
      {1279, "1,2 KB", "1.279 Bytes"},
      {1280, "1,3 KB", "1.280 Bytes"},
      {1996, "1,9 KB", "1.996 Bytes"},
      {233472, "228,0 KB", "233.472 Bytes"},
      {239104, "233,5 KB", "239.104 Bytes"},
      // 1023,9 KB is the largest value in KB; 1023,95 KB rounds to 1024,0 and
      // so is 1,0 MB.
      {1048473, "1.023,9 KB", "1.048.473 Bytes"},
      {1048524, "1.023,9 KB", "1.048.524 Bytes"},
      {1048525, "1,0 MB", "1.048.525 Bytes"},
      {1048575, "1,0 MB", "1.048.575 Bytes"},
      {kMiB, "1,0 MB", "1.048.576 Bytes"},
      {1310719, "1,2 MB", "1.310.719 Bytes"},
      {1310720, "1,3 MB", "1.310.720 Bytes"},
      {kGiB - 1, "1,0 GB", "1.073.741.823 Bytes"},
      {4294967295u, "4,0 GB", "4.294.967.295 Bytes"},
      {4294967296u, "4,0 GB", "4.294.967.296 Bytes"},
      {5 * kGiB + kGiB / 2, "5,5 GB", "5.905.580.032 Bytes"},
      {kTiB - 1, "1,0 TB", "1.099.511.627.775 Bytes"},
      {1023 * kTiB, "1.023,0 TB", "1.124.800.395.214.848 Bytes"},
      // TB is the largest unit: beyond it the digits grow.
      {2048 * kTiB, "2.048,0 TB", "2.251.799.813.685.248 Bytes"},
      {18446744073709551615u, "16.777.216,0 TB", "18.446.744.073.709.551.615 Bytes"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string readable = "x";
    AppendReadableSize(readable, c.bytes);
    EXPECT_EQ(readable, "x" + c.readable);
    std::string exact = "x";
    AppendExactSize(exact, c.bytes);
    EXPECT_EQ(exact, "x" + c.exact);
    EXPECT_EQ(IsReadableSizeExact(c.bytes), c.readable == c.exact);
  }
}

TEST(ReadableFigures, DurationsAtTheirBoundaries) {
  const std::vector<SizeCase> cases = {
      {0, "0 s", "0 Sekunden"},
      {1, "1 s", "1 Sekunde"},
      {45, "45 s", "45 Sekunden"},
      {59, "59 s", "59 Sekunden"},
      {60, "1 min", "60 Sekunden"},
      {89, "1 min", "89 Sekunden"},
      {90, "2 min", "90 Sekunden"},
      {2589, "43 min", "2.589 Sekunden"},
      {3569, "59 min", "3.569 Sekunden"},
      // Minutes that round up to 60 are an hour.
      {3570, "1 h", "3.570 Sekunden"},
      {3600, "1 h", "3.600 Sekunden"},
      {3629, "1 h", "3.629 Sekunden"},
      {3630, "1 h 1 min", "3.630 Sekunden"},
      {3900, "1 h 5 min", "3.900 Sekunden"},
      {4373, "1 h 13 min", "4.373 Sekunden"},
      {7199, "2 h", "7.199 Sekunden"},
      {2147483647, "596.523 h 14 min", "2.147.483.647 Sekunden"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string readable = "x";
    AppendReadableDuration(readable, c.bytes);
    EXPECT_EQ(readable, "x" + c.readable);
    std::string exact = "x";
    AppendExactDuration(exact, c.bytes);
    EXPECT_EQ(exact, "x" + c.exact);
    EXPECT_EQ(IsReadableDurationExact(c.bytes), c.bytes < 60);
  }
}

}  // namespace
}  // namespace velkor
