// A whole run with the site and the catalogue on, at the edges of what they
// print: sizes in bytes, KB and GB, transfer times in seconds, minutes and
// hours and none, days that exist and days that do not, and a
// file whose name and description hold every byte that needs a form of its
// own, with its download link.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cp437_characters.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

// The bytes 0x01 to 0xFF, as the board builder writes them.
std::string EveryByteEscaped() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  // Each byte becomes four characters: 31 gives 31 >> 4 = 1 and 31 & 15 = 15, so \x1F. In this
  // form the newline and the other controls cannot break the board text, which is read line by
  // line. The counter is an int because an 8-bit one could never reach 256.
  for (int byte = 1; byte < 256; ++byte) text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
  return text;
}

// The same bytes in the same order as EveryByteEscaped, but raw. The expected descriptions are
// built from these, so both loops must cover the same range.
std::string EveryByte() {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
  return bytes;
}

// Board text in a page: the markup bytes as references, every other byte
// as its glyph.
std::string AsPageText(std::string_view cp437) {
  const std::vector<std::string> glyphs = testing::Cp437Characters(true);
  std::string out;
  for (const char c : cp437) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // The cast keeps bytes from 0x80 up in range: where char is signed, 0xFF would otherwise
      // index the table at -1.
      default: out += glyphs[static_cast<unsigned char>(c)];
    }
  }
  return out;
}

// Board text in the catalogue: each byte's character, controls as controls.
std::string AsCharacters(std::string_view cp437) {
  // The false asks for the other table than AsPageText uses: 0x01 stays the control character
  // U+0001 here, where the page shows ☺.
  const std::vector<std::string> characters = testing::Cp437Characters(false);
  std::string out;
  for (const char c : cp437) out += characters[static_cast<unsigned char>(c)];
  return out;
}

// The name of the board's last file once its escapes are read, so a change here needs the same
// change in Board(). The compiler decodes the escapes here, while the raw string there leaves them
// to the board builder. The dot matters: a hex digit after \xFF would be taken into the escape.
const std::string kNameBytes = "<a&\"b'>%#\x01\xFF.ZIP";

// A dosdate packs the years since 1980 times 512, the month times 32 and the day. 0xF05D is 120, 2
// and 29; 0x269F is 19, 4 and 31; 0xFFFF is 127, 15 and 31, a month 15. Both tests compare by
// position, so a file added or moved here must be added or moved in both expected lists.
std::string Board() {
  return R"~(
    area ZAHLEN
      desc Zahlen & Zeichen
      download D:\FILES\ZAHLEN\
      file S0.ZIP
        size 0
        date 1980-01-01
      file S999.ZIP
        size 999
        date 2107-12-31
      file S1000.ZIP
        size 1000
        date 2000-02-29
      # 29 February 2100 and 31 April 1999 do not exist
      file S999999.ZIP
        size 999999
        dosdate 0xF05D
      file S1000000.ZIP
        size 1000000
        dosdate 0x269F
      file SMAX.ZIP
        size 4294967295
        dosdate 0xFFFF
      file <a&"b'>%#\x01\xFF.ZIP
        size 18000
        date 1995-03-14
        desc )~" + EveryByteEscaped() + "\n";
}

constexpr char kConfig[] =
    "AreaDat     AREA.DAT\n"
    "Flistname   LISTE.TXT\n"
    "HtmlOrdner  www\n"
    "JsonListe   KATALOG.JSON\n"
    "Xfer        17000\n"
    "Xfer        18\n"
    "Xfer        0\n"
    "Weblink     D:\\FILES\\ https://box.example/dl/\n";

// The rows of the files' table on a page, one a line.
std::vector<std::string> FileRows(const std::string& page) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < page.size()) {
    std::size_t end = page.find('\n', start);
    if (end == std::string::npos) end = page.size();
    const std::string line = page.substr(start, end - start);
    // rfind with position 0 only tries the start of the line, so this is a prefix test. One row is
    // one line even for the file with every byte, because the page shows its newline byte as a
    // glyph.
    if (line.rfind("<tr id=\"f-", 0) == 0) rows.push_back(line);
    // On a last line without a newline, end is the page's size, so start passes it and the loop
    // ends.
    start = end + 1;
  }
  return rows;
}

// The mark of a file among the newest, once for the eye and once for screen readers. It follows
// the packed number, not the calendar: 0xF05D and 0xFFFF carry it though their date prints as a
// dash, while 0x269F, in 1999, does not.
const char kStar[] =
    "<span class=\"mark\" aria-hidden=\"true\">*</span><span class=\"sr\"> (letzte 7 Tage)</span>";

TEST(SiteCatalogueBoundaries, FileRowsOfTheAreaPage) {
  testing::TempDir dir;
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, Board(), kConfig);
  ASSERT_EQ(outcome.run.status, 0);

  // Times are rounded to whole minutes, with the seconds in the title: 472 s is 7.87 min, so 8
  // min, and 472222 s is 131 h and 622 s, so 131 h 10 min. In the last row the id writes the
  // board's byte as _FF, while the link has %C2%A0, the UTF-8 form of the character that byte
  // stands for.
  const std::vector<std::string> expected = {
      R"~(<tr id="f-S0.ZIP"><td class="name"><a href="https://box.example/dl/ZAHLEN/S0.ZIP">S0.ZIP</a></td><td class="num size">0 Bytes</td><td class="date">01.01.1980</td><td class="desc"></td><td class="xfer"><span>17000: 1 s</span> <span>18: 1 s</span> <span>0: ?</span></td></tr>)~",
      R"~(<tr id="f-S999.ZIP"><td class="name"><a href="https://box.example/dl/ZAHLEN/S999.ZIP">S999.ZIP</a></td><td class="num size">999 Bytes</td><td class="date">31.12.2107)~" +
          std::string(kStar) +
          R"~(</td><td class="desc"></td><td class="xfer"><span>17000: 1 s</span> <span title="472 Sekunden">18: 8 min</span> <span>0: ?</span></td></tr>)~",
      R"~(<tr id="f-S1000.ZIP"><td class="name"><a href="https://box.example/dl/ZAHLEN/S1000.ZIP">S1000.ZIP</a></td><td class="num size">1.000 Bytes</td><td class="date">29.02.2000</td><td class="desc"></td><td class="xfer"><span>17000: 1 s</span> <span title="473 Sekunden">18: 8 min</span> <span>0: ?</span></td></tr>)~",
      R"~(<tr id="f-S999999.ZIP"><td class="name"><a href="https://box.example/dl/ZAHLEN/S999999.ZIP">S999999.ZIP</a></td><td class="num size" title="999.999 Bytes">976,6 KB</td><td class="date">–)~" +
          std::string(kStar) +
          R"~(</td><td class="desc"></td><td class="xfer"><span title="500 Sekunden">17000: 8 min</span> <span title="472.222 Sekunden">18: 131 h 10 min</span> <span>0: ?</span></td></tr>)~",
      R"~(<tr id="f-S1000000.ZIP"><td class="name"><a href="https://box.example/dl/ZAHLEN/S1000000.ZIP">S1000000.ZIP</a></td><td class="num size" title="1.000.000 Bytes">976,6 KB</td><td class="date">–</td><td class="desc"></td><td class="xfer"><span title="500 Sekunden">17000: 8 min</span> <span title="472.223 Sekunden">18: 131 h 10 min</span> <span>0: ?</span></td></tr>)~",
      R"~(<tr id="f-SMAX.ZIP"><td class="name"><a href="https://box.example/dl/ZAHLEN/SMAX.ZIP">SMAX.ZIP</a></td><td class="num size" title="4.294.967.295 Bytes">4,0 GB</td><td class="date">–)~" +
          std::string(kStar) +
          R"~(</td><td class="desc"></td><td class="xfer"><span title="2.147.484 Sekunden">17000: 596 h 31 min</span> <span title="2.028.179.001 Sekunden">18: 563.383 h 3 min</span> <span>0: ?</span></td></tr>)~",
      // 15 characters: a name that may break.
      R"~(<tr id="f-_3Ca_26_22b_27_3E_25_23_01_FF.ZIP"><td class="name long"><a href="https://box.example/dl/ZAHLEN/%3Ca%26%22b%27%3E%25%23%01%C2%A0.ZIP">&lt;a&amp;&quot;b&#39;&gt;%#☺)~"
      "\u00A0"
      R"~(.ZIP</a></td><td class="num size" title="18.000 Bytes">17,6 KB</td><td class="date">14.03.1995</td><td class="desc">)~" +
          AsPageText(EveryByte()) +
          R"~(</td><td class="xfer"><span>17000: 9 s</span> <span title="8.501 Sekunden">18: 2 h 22 min</span> <span>0: ?</span></td></tr>)~",
  };
  const std::vector<std::string> rows =
      FileRows(testing::ReadFile(dir.path / "www" / "zahlen.html"));
  // An assertion that stops the test, since the loop below indexes both lists with one counter.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST(SiteCatalogueBoundaries, FilesOfTheCatalogue) {
  testing::TempDir dir;
  const end_to_end::Outcome outcome = end_to_end::RunBoard(dir.path, Board(), kConfig);
  ASSERT_EQ(outcome.run.status, 0);
  const std::string written = testing::ReadFile(dir.path / "KATALOG.JSON");
  rapidjson::Document document;
  // The flag makes RapidJSON reject invalid UTF-8, which it otherwise lets through; a board byte
  // copied unconverted then fails the parse.
  document.Parse<rapidjson::kParseValidateEncodingFlag>(written.data(), written.size());
  ASSERT_FALSE(document.HasParseError()) << document.GetErrorOffset();

  struct File {
    std::string name;
    std::uint64_t size;
    std::string date;  // empty for null
    // The packed date stays even where date is null. For 2000-02-29 it is 20 * 512 + 2 * 32 + 29 =
    // 10333.
    unsigned dosDate;
    // The times at the three Xfer rates, joined by blanks so that one comparison covers their
    // number, order and nulls.
    std::string seconds;
    std::string url;
  };
  const std::vector<File> expected = {
      {"S0.ZIP", 0, "1980-01-01", 33, "1 1 null", "https://box.example/dl/ZAHLEN/S0.ZIP"},
      {"S999.ZIP", 999, "2107-12-31", 65439, "1 472 null",
       "https://box.example/dl/ZAHLEN/S999.ZIP"},
      {"S1000.ZIP", 1000, "2000-02-29", 10333, "1 473 null",
       "https://box.example/dl/ZAHLEN/S1000.ZIP"},
      {"S999999.ZIP", 999999, "", 61533, "500 472222 null",
       "https://box.example/dl/ZAHLEN/S999999.ZIP"},
      {"S1000000.ZIP", 1000000, "", 9887, "500 472223 null",
       "https://box.example/dl/ZAHLEN/S1000000.ZIP"},
      {"SMAX.ZIP", 4294967295u, "", 65535, "2147484 2028179001 null",
       "https://box.example/dl/ZAHLEN/SMAX.ZIP"},
      {AsCharacters(kNameBytes), 18000, "1995-03-14", 7790, "9 8501 null",
       "https://box.example/dl/ZAHLEN/%3Ca%26%22b%27%3E%25%23%01%C2%A0.ZIP"},
  };
  const rapidjson::Value& files = document["areas"][0]["files"];
  ASSERT_EQ(files.Size(), expected.size());
  for (rapidjson::SizeType i = 0; i < files.Size(); ++i) {
    const rapidjson::Value& file = files[i];
    const File& e = expected[i];
    EXPECT_EQ(std::string(file["name"].GetString(), file["name"].GetStringLength()), e.name);
    EXPECT_EQ(file["size"].GetUint64(), e.size) << e.name;
    EXPECT_EQ(file["date"].IsNull() ? "" : file["date"].GetString(), e.date) << e.name;
    EXPECT_EQ(file["dosDate"].GetUint(), e.dosDate) << e.name;
    std::string seconds;
    for (const rapidjson::Value& s : file["transferSeconds"].GetArray()) {
      if (!seconds.empty()) seconds += ' ';
      // GetInt is wide enough: the longest time expected, 2028179001, is below the limit of
      // 2147483647.
      seconds += s.IsNull() ? "null" : std::to_string(s.GetInt());
    }
    EXPECT_EQ(seconds, e.seconds) << e.name;
    EXPECT_EQ(file["url"].GetString(), e.url) << e.name;
  }
  const rapidjson::Value& last = files[files.Size() - 1]["description"];
  EXPECT_EQ(std::string(last.GetString(), last.GetStringLength()), AsCharacters(EveryByte()));
  // The sum of the seven sizes. SMAX.ZIP alone fills 32 bits, and the other 2019998 bytes push the
  // total past them, so a 32-bit sum would wrap and fail here.
  EXPECT_EQ(document["bytes"].GetUint64(), 4296987293u);
}

}  // namespace
}  // namespace velkor
