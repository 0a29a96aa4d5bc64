// The catalogue rendering fed the walk's events directly: how the board's
// texts become JSON strings, numbers at their limits, an area without files,
// and a catalogue many times larger than the writer's blocks.
#include "output/catalogue/catalogue.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "entries/day_number.h"
#include "support/catalogue_checks.h"
#include "support/test_support.h"

namespace velkor {
namespace {

using testing::CompactJson;

// The same day as the stamp 0x1E6E0000 used below: 0x1E6E is 15 << 9 | 3 << 5 | 14, so those files
// are dated today.
constexpr CalendarDate kToday{1995, 3, 14};

// Writes a catalogue from `events` into a fresh file and gives its bytes.
std::string Rendered(const Settings& settings, const std::function<void(Catalogue&)>& events) {
  // The callback has to send the whole sequence from BoardBegins to BoardEnds, as nothing is added
  // here. Closing the writer comes before reading, so that bytes still held in its blocks are in
  // the file.
  testing::TempDir dir;
  FileWriter file;
  EXPECT_TRUE(CreateFileWriter(file, (dir.path / "K.JSON").string()));
  Catalogue catalogue(settings, file);
  events(catalogue);
  EXPECT_TRUE(CloseFileWriter(file));
  return testing::ReadFile(dir.path / "K.JSON");
}

// Puts `by` in place of each `mark`, from left to right. `mark` must not be empty, or the search
// would match at every position without end.
std::string Replaced(std::string text, std::string_view mark, std::string_view by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), by);
    // Steps over the inserted text. kAllBytesJson contains an "@" itself, so searching from the
    // old position would find it again and never finish.
    at += by.size();
  }
  return text;
}

// Bytes 0x01 to 0xFF as the catalogue spells them: the controls as JSON
// escapes them, '"' and '\' escaped, DEL as it is, the upper half as the code
// page's characters, the last one a no-break space.
const std::string kAllBytesJson =
    R"~(\u0001\u0002\u0003\u0004\u0005\u0006\u0007\b\t\n\u000B\f\r\u000E\u000F)~"
    R"~(\u0010\u0011\u0012\u0013\u0014\u0015\u0016\u0017\u0018\u0019\u001A\u001B\u001C\u001D\u001E\u001F)~"
    R"~( !\"#$%&'()*+,-./0123456789:;<=>?)~"
    R"~(@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~)~"
    "\x7F"
    "ÇüéâäàåçêëèïîìÄÅ" "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ" "áíóúñÑªº¿⌐¬½¼¡«»" "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧" "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" "αßΓπΣσµτΦΘΩδ∞φε∩" "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"
    "\u00A0";

// The same 255 bytes go through each text field of area and file, so a field that took a different
// way into the document would show. Byte 0x00 is left out here.
TEST(CatalogueRendering, EveryByteOfTheBoardsTexts) {
  std::string allBytes;
  for (int byte = 0x01; byte <= 0xFF; ++byte) allBytes.push_back(static_cast<char>(byte));
  AreaRecord area;
  area.name = area.description = area.downloadPath = allBytes;
  FileEntry entry;
  entry.record = FileRecord{allBytes, 0x1E6E0000u, 7};
  entry.description = allBytes;
  const Settings settings;
  // Built from the same settings and day the catalogue gets, so the marker and the new flag agree
  // with its newDays and date.
  const AgeThresholds thresholds = ComputeAgeThresholds(settings.newDays, kToday);

  const std::string written = Rendered(settings, [&](Catalogue& catalogue) {
    catalogue.BoardBegins(BoardStart{kToday});
    catalogue.AreaBegins(area, AreaStart{1, area.downloadPath});
    catalogue.Entry(entry, EntryFacts{ClassifyFile(entry.record.stamp, thresholds)});
    catalogue.AreaEnds(area, AreaEnd{1, 7, true});
    catalogue.BoardEnds();
  });

  // "@" stands for the long string in the template. It is replaced after CompactJson has run, so
  // the escapes and the blank inside the string do not pass through that function.
  EXPECT_EQ(written, Replaced(CompactJson(R"~(
    { "format": "velkor-katalog", "formatVersion": 1, "generator": "Velkor 1.03",
      "date": "1995-03-14", "newDays": 30, "xferRates": [],
      "areas": [
        { "name": "@", "description": "@", "downloadPath": "@",
          "files": [
            { "name": "@", "size": 7, "date": "1995-03-14", "dosDate": 7790,
              "marker": "*", "new": true, "description": "@", "transferSeconds": [] }
          ],
          "fileCount": 1, "bytes": 7, "complete": true }
      ],
      "fileCount": 1, "bytes": 7 }
  )~"), "@", kAllBytesJson) + "\n");
  // The comparison above proves the exact spelling; this one has a JSON reader accept it, in case
  // the expected text itself were not valid JSON.
  EXPECT_EQ(testing::JsonReaderComplaint(written), "");
}

TEST(CatalogueRendering, NumbersAtTheirLimitsAndAnAreaWithoutFiles) {
  Settings settings;
  // With a negative number of days not even a file of today counts as new, yet it keeps its "*"
  // marker: the two are decided separately. With 30 days the same date gives new as true.
  settings.newDays = -5;
  // A rate of 0 gives null in place of seconds, and 65535 is the most that 16 bits hold.
  settings.xferRates = {0, 65535};
  settings.weblinks = {Weblink{"D:\\FILES\\", "https://example.org/d/"}};
  const AgeThresholds thresholds = ComputeAgeThresholds(settings.newDays, kToday);
  const AreaRecord big{"GROSS", "D:\\FILES\\GROSS\\", "", "Grosse Dateien"};
  const AreaRecord small{"KLEIN", "E:\\", "", "Kleine Dateien"};
  const AreaRecord empty{"LEER", "D:\\FILES\\LEER\\", "", "Leer"};
  FileEntry largest;
  // The largest 32-bit size. Sent twice, it makes an area total of 2 x 4294967295 = 8589934590,
  // which would be cut short in 32 bits. The one byte of KLEIN then brings the board to
  // 8589934591.
  largest.record = FileRecord{"BIG.ZIP", 0x1E6E0000u, 4294967295u};
  FileEntry tiny;
  // A stamp of 0 is no calendar day: date is null, the marker empty and new false.
  tiny.record = FileRecord{"TINY.TXT", 0u, 1u};
  tiny.description = "Datum 0";

  const std::string written = Rendered(settings, [&](Catalogue& catalogue) {
    catalogue.BoardBegins(BoardStart{kToday});
    catalogue.AreaBegins(big, AreaStart{2, big.downloadPath});
    catalogue.Entry(largest, EntryFacts{ClassifyFile(largest.record.stamp, thresholds)});
    catalogue.Entry(largest, EntryFacts{ClassifyFile(largest.record.stamp, thresholds)});
    catalogue.AreaEnds(big, AreaEnd{2, 8589934590u, true});
    catalogue.AreaBegins(small, AreaStart{1, small.downloadPath});
    catalogue.Entry(tiny, EntryFacts{ClassifyFile(tiny.record.stamp, thresholds)});
    catalogue.AreaEnds(small, AreaEnd{1, 1, true});
    // Three files are announced but none follows and the area ends incomplete. The document
    // reports the figures of AreaEnd, so fileCount is 0 and not 3, and the files array is still
    // written, empty.
    catalogue.AreaBegins(empty, AreaStart{3, empty.downloadPath});
    catalogue.AreaEnds(empty, AreaEnd{0, 0, false});
    catalogue.BoardEnds();
  });

  // 4294967295 bytes at 65535: 4294967295 / (65535 x 2/17) + 1 = 557065.5.
  EXPECT_EQ(written, CompactJson(R"~(
    { "format": "velkor-katalog", "formatVersion": 1, "generator": "Velkor 1.03",
      "date": "1995-03-14", "newDays": -5, "xferRates": [0, 65535],
      "areas": [
        { "name": "GROSS", "description": "Grosse Dateien", "downloadPath": "D:\\FILES\\GROSS\\",
          "files": [
            { "name": "BIG.ZIP", "size": 4294967295, "date": "1995-03-14", "dosDate": 7790,
              "marker": "*", "new": false, "description": "", "transferSeconds": [null, 557065],
              "url": "https://example.org/d/GROSS/BIG.ZIP" },
            { "name": "BIG.ZIP", "size": 4294967295, "date": "1995-03-14", "dosDate": 7790,
              "marker": "*", "new": false, "description": "", "transferSeconds": [null, 557065],
              "url": "https://example.org/d/GROSS/BIG.ZIP" }
          ],
          "fileCount": 2, "bytes": 8589934590, "complete": true },
        { "name": "KLEIN", "description": "Kleine Dateien", "downloadPath": "E:\\",
          "files": [
            { "name": "TINY.TXT", "size": 1, "date": null, "dosDate": 0,
              "marker": "", "new": false, "description": "Datum 0", "transferSeconds": [null, 1] }
          ],
          "fileCount": 1, "bytes": 1, "complete": true },
        { "name": "LEER", "description": "Leer", "downloadPath": "D:\\FILES\\LEER\\",
          "files": [],
          "fileCount": 0, "bytes": 0, "complete": false }
      ],
      "fileCount": 3, "bytes": 8589934591 }
  )~") + "\n");
}

// A Weblink address may hold a '"': the addresses made from it, once for an
// area or for each file where a prefix reaches into the names, are escaped.
TEST(CatalogueRendering, AddressesWithAQuoteAreEscaped) {
  Settings settings;
  // The first prefix ends inside the file names of TEIL: it fits A.ZIP, where what is left to
  // append is just ".ZIP", but not B.ZIP, which falls to the second prefix and gets "TEIL/B.ZIP".
  // The address therefore has to be chosen per file in that area, while GANZ can use one address
  // for all its files.
  settings.weblinks = {Weblink{"D:\\FILES\\TEIL\\A", "https://example.org/\"a\"/"},
                       Weblink{"D:\\FILES\\", "https://example.org/\"q\"/"}};
  const AreaRecord whole{"GANZ", "D:\\FILES\\GANZ\\", "", ""};
  const AreaRecord part{"TEIL", "D:\\FILES\\TEIL\\", "", ""};
  FileEntry a;
  a.record = FileRecord{"A.ZIP", 0u, 1u};
  FileEntry b;
  b.record = FileRecord{"B.ZIP", 0u, 1u};
  const std::string written = Rendered(settings, [&](Catalogue& catalogue) {
    catalogue.BoardBegins(BoardStart{kToday});
    catalogue.AreaBegins(whole, AreaStart{1, whole.downloadPath});
    // Default facts will do, since this test looks at nothing but the addresses.
    catalogue.Entry(a, EntryFacts{});
    catalogue.AreaEnds(whole, AreaEnd{1, 1, true});
    catalogue.AreaBegins(part, AreaStart{2, part.downloadPath});
    catalogue.Entry(a, EntryFacts{});
    catalogue.Entry(b, EntryFacts{});
    catalogue.AreaEnds(part, AreaEnd{2, 2, true});
    catalogue.BoardEnds();
  });
  // Parsed instead of compared as bytes: an unescaped quote would end its string early and break
  // the parse, and the values read back show the quotes restored.
  rapidjson::Document document;
  document.Parse(written.c_str());
  ASSERT_FALSE(document.HasParseError()) << written;
  const auto& areas = document["areas"];
  EXPECT_STREQ(areas[0]["files"][0]["url"].GetString(), "https://example.org/\"q\"/GANZ/A.ZIP");
  EXPECT_STREQ(areas[1]["files"][0]["url"].GetString(), "https://example.org/\"a\"/.ZIP");
  EXPECT_STREQ(areas[1]["files"][1]["url"].GetString(), "https://example.org/\"q\"/TEIL/B.ZIP");
}

TEST(CatalogueRendering, DocumentOfManyWriterBlocksIsWrittenWhole) {
  Settings settings;
  settings.xferRates = {2400};
  const AgeThresholds thresholds = ComputeAgeThresholds(settings.newDays, kToday);
  const AreaRecord area{"VIEL", "viel/", "", "Viele Dateien"};
  FileEntry entry;
  entry.record = FileRecord{"DATEI.ZIP", 0x1E6E0000u, 1000};
  entry.description = std::string(200, 'x');
  // Each entry carries a description of 200 characters besides its member names and numbers,
  // around 250 bytes or more, which times 20000 gives the size.
  constexpr int kEntries = 20000;  // about 5 MB of JSON

  const std::string written = Rendered(settings, [&](Catalogue& catalogue) {
    catalogue.BoardBegins(BoardStart{kToday});
    catalogue.AreaBegins(area, AreaStart{kEntries, area.downloadPath});
    for (int i = 0; i < kEntries; ++i) {
      catalogue.Entry(entry, EntryFacts{ClassifyFile(entry.record.stamp, thresholds)});
    }
    // The product is 20000000 and stays well within 32 bits, so the unsigned multiplication does
    // not wrap.
    catalogue.AreaEnds(area, AreaEnd{kEntries, 1000u * kEntries, true});
    catalogue.BoardEnds();
  });

  // Guards the test's purpose: if blocks grew or entries shrank until the document fitted into a
  // few blocks, the checks below would pass without crossing many block borders.
  EXPECT_GT(written.size(), 8 * FileWriter::kBlockSize);
  rapidjson::Document document;
  document.Parse(written.c_str(), written.size());
  ASSERT_FALSE(document.HasParseError());
  const rapidjson::Value& files = document["areas"][0]["files"];
  // Must be an ASSERT, because the last entry is indexed next and RapidJSON does not allow an
  // index beyond the array.
  ASSERT_EQ(files.Size(), static_cast<rapidjson::SizeType>(kEntries));
  // The last entry and the board's total come at the end of the document, so they show that its
  // tail was written too.
  EXPECT_EQ(files[kEntries - 1]["description"].GetStringLength(), 200u);
  EXPECT_EQ(document["bytes"].GetUint64(), 1000u * kEntries);
}

}  // namespace
}  // namespace velkor
