// The catalogue's numbers and dates at the edges of their widths: sizes of
// one to ten digits, transfer seconds where they gain a digit and where there
// are none, days that exist and days that do not, the markers, and totals
// beyond 32 bits.
#include "output/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/catalogue_checks.h"
#include "support/test_support.h"

namespace velkor {
namespace {

using testing::CompactJson;

// Shows up as the document's own date. No age is computed from it here, as each file brings its
// marker and new flag ready made.
constexpr CalendarDate kToday{2026, 6, 15};

// One row of the table: the values a test varies from file to file. Name and description stay the
// same for each row.
struct File {
  std::uint32_t size;
  std::uint16_t packedDate;
  char marker;
  bool isNew;
};

// Plays one complete walk of a single area: board, area, entries, area end, board end. byteTotal
// is handed over as given instead of being summed from the files, so a test can reach totals that
// no ten sizes add up to. The writer is closed before the file is read back, since bytes may still
// wait in its blocks.
std::string Rendered(const Settings& settings, const std::vector<File>& files,
                     std::uint64_t byteTotal) {
  testing::TempDir dir;
  FileWriter file;
  EXPECT_TRUE(CreateFileWriter(file, (dir.path / "K.JSON").string()));
  Catalogue catalogue(settings, file);
  const AreaRecord area{"ZAHLEN", "D:\\ZAHLEN\\", "", "Zahlen"};
  catalogue.BoardBegins(BoardStart{kToday});
  catalogue.AreaBegins(area, AreaStart{files.size(), area.downloadPath});
  for (const File& f : files) {
    FileEntry entry;
    // The date is the upper half of the 32-bit stamp and the time, the lower half, is zero.
    // 1980-01-01 packs to 33 and becomes 0x00210000. The expected dosDate is the upper half again.
    entry.record = FileRecord{"Z.ZIP", std::uint32_t{f.packedDate} << 16, f.size};
    FileAge age;
    // Set by hand instead of through ClassifyFile, so marker and flag can be paired with dates
    // that do not exist. A blank marker is expected as an empty string.
    age.marker = f.marker;
    age.isNew = f.isNew;
    catalogue.Entry(entry, EntryFacts{age});
  }
  catalogue.AreaEnds(area, AreaEnd{files.size(), byteTotal, true});
  catalogue.BoardEnds();
  EXPECT_TRUE(CloseFileWriter(file));
  return testing::ReadFile(dir.path / "K.JSON");
}

// Packed DOS dates: day in bits 0-4, month in bits 5-8, year - 1980 above.
constexpr std::uint16_t Packed(unsigned year, unsigned month, unsigned day) {
  // 2000-02-29 gives 20 << 9 | 2 << 5 | 29 = 10240 + 64 + 29 = 10333. Seven bits of year end at
  // 2107, and a year before 1980 would wrap. Days and months are not checked, which the impossible
  // dates below rely on: month 13 still fits its four bits.
  return static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
}

TEST(CatalogueNumbers, SizesSecondsAndDatesAtTheirEdges) {
  Settings settings;
  // Each file gets one transferSeconds value per rate, in this order, with null for the rate 0.
  settings.xferRates = {17000, 18, 0};
  // Sizes and dates are independent edges sharing rows. 2000 is a leap year and 2100 is not, so
  // the same 29 February is a date in one row and null in the other. April 31, month 13, day 0,
  // all bits clear and all bits set are null too, while dosDate still reports the packed number
  // unchanged. 198000 and 198001 bytes lie on either side of the step from 99 to 100 seconds.
  const std::vector<File> files = {
      {0, Packed(1980, 1, 1), ' ', false},
      {1000, Packed(2107, 12, 31), '*', true},
      {18000, Packed(2000, 2, 29), '+', true},
      {18001, Packed(2100, 2, 29), ' ', false},
      {198000, Packed(1999, 4, 30), ' ', false},
      {198001, Packed(1999, 4, 31), ' ', false},
      {9999999, 0x0000, ' ', false},
      {99999999, 0xFFFF, ' ', false},
      {100000000, Packed(1995, 13, 14), ' ', false},
      {4294967295u, Packed(1995, 3, 0), ' ', false},
  };
  // The largest 64-bit value, twenty digits. With a single area it is expected twice, as the
  // area's total and as the board's.
  const std::uint64_t byteTotal = 18446744073709551615u;

  // 17000 a second is 2000 bytes a second and a little more, so 18000 bytes
  // take 9 seconds and 18001 bytes 10. At 18 a second, 4294967295 bytes take
  // ten digits of seconds; at 0 there are none.
  EXPECT_EQ(Rendered(settings, files, byteTotal), CompactJson(R"~(
    { "format": "velkor-katalog", "formatVersion": 1, "generator": "Velkor 1.03",
      "date": "2026-06-15", "newDays": 30, "xferRates": [17000, 18, 0],
      "areas": [
        { "name": "ZAHLEN", "description": "Zahlen", "downloadPath": "D:\\ZAHLEN\\",
          "files": [
            { "name": "Z.ZIP", "size": 0, "date": "1980-01-01", "dosDate": 33,
              "marker": "", "new": false, "description": "",
              "transferSeconds": [1, 1, null] },
            { "name": "Z.ZIP", "size": 1000, "date": "2107-12-31", "dosDate": 65439,
              "marker": "*", "new": true, "description": "",
              "transferSeconds": [1, 473, null] },
            { "name": "Z.ZIP", "size": 18000, "date": "2000-02-29", "dosDate": 10333,
              "marker": "+", "new": true, "description": "",
              "transferSeconds": [9, 8501, null] },
            { "name": "Z.ZIP", "size": 18001, "date": null, "dosDate": 61533,
              "marker": "", "new": false, "description": "",
              "transferSeconds": [10, 8501, null] },
            { "name": "Z.ZIP", "size": 198000, "date": "1999-04-30", "dosDate": 9886,
              "marker": "", "new": false, "description": "",
              "transferSeconds": [99, 93501, null] },
            { "name": "Z.ZIP", "size": 198001, "date": null, "dosDate": 9887,
              "marker": "", "new": false, "description": "",
              "transferSeconds": [100, 93501, null] },
            { "name": "Z.ZIP", "size": 9999999, "date": null, "dosDate": 0,
              "marker": "", "new": false, "description": "",
              "transferSeconds": [5000, 4722222, null] },
            { "name": "Z.ZIP", "size": 99999999, "date": null, "dosDate": 65535,
              "marker": "", "new": false, "description": "",
              "transferSeconds": [50000, 47222222, null] },
            { "name": "Z.ZIP", "size": 100000000, "date": null, "dosDate": 8110,
              "marker": "", "new": false, "description": "",
              "transferSeconds": [50000, 47222223, null] },
            { "name": "Z.ZIP", "size": 4294967295, "date": null, "dosDate": 7776,
              "marker": "", "new": false, "description": "",
              "transferSeconds": [2147484, 2028179001, null] }
          ],
          "fileCount": 10, "bytes": 18446744073709551615, "complete": true }
      ],
      "fileCount": 10, "bytes": 18446744073709551615 }
  )~") + "\n");
}

}  // namespace
}  // namespace velkor
