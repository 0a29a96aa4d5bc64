// Every byte in the board's texts through the catalogue rendering, alone,
// at every place of a run of plain text and in runs of its own, read back
// with RapidJSON's reader and held against the code page 437 table written
// out in the tests: whatever way a string takes into the document, it must
// be valid JSON in UTF-8 and say exactly the characters of the board's bytes.
#include "output/catalogue/catalogue.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "support/cp437_characters.h"
#include "support/test_support.h"

namespace velkor {
namespace {

constexpr CalendarDate kToday{1995, 3, 14};
constexpr std::uint32_t kStamp14March1995 = 0x1E6E0000u;

// Plain text that needs no escaping, longer than three blocks of eight bytes.
const std::string kPlain = "Dateien fuer DOS und OS/2, Version 1.0";

std::string Characters(std::string_view cp437) {
  static const std::vector<std::string> characters = testing::Cp437Characters(false);
  std::string utf8;
  for (const char c : cp437) utf8 += characters[static_cast<unsigned char>(c)];
  return utf8;
}

// The texts one test puts into the catalogue: each becomes a file's name and
// its description, and the first three the area's own texts.
std::vector<std::string> TextsWithEveryByte() {
  std::vector<std::string> texts;
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  texts.push_back(all);
  texts.push_back(std::string(all.rbegin(), all.rend()));
  texts.push_back(kPlain + all + kPlain);
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    texts.emplace_back(1, c);
    for (const std::size_t length : {2u, 8u, 9u, 17u}) texts.emplace_back(length, c);
    for (std::size_t at = 0; at <= kPlain.size(); ++at) {
      texts.push_back(kPlain.substr(0, at) + c + kPlain.substr(at));
    }
  }
  return texts;
}

std::string Rendered(const std::vector<std::string>& texts) {
  testing::TempDir dir;
  FileWriter file;
  EXPECT_TRUE(CreateFileWriter(file, (dir.path / "K.JSON").string()));
  const Settings settings;
  Catalogue catalogue(settings, file);
  const AreaRecord area{texts[0], texts[1], "", texts[2]};
  catalogue.BoardBegins(BoardStart{kToday});
  catalogue.AreaBegins(area, AreaStart{texts.size(), area.downloadPath});
  FileAge age;
  for (const std::string& text : texts) {
    FileEntry entry;
    entry.record = FileRecord{text, kStamp14March1995, 1};
    entry.description = text;
    catalogue.Entry(entry, EntryFacts{age});
  }
  catalogue.AreaEnds(area, AreaEnd{texts.size(), texts.size(), true});
  catalogue.BoardEnds();
  EXPECT_TRUE(CloseFileWriter(file));
  return testing::ReadFile(dir.path / "K.JSON");
}

std::string StringOf(const rapidjson::Value& value) {
  if (!value.IsString()) return "(not a string)";
  return std::string(value.GetString(), value.GetStringLength());
}

TEST(CatalogueBytes, EveryByteReadsBackAsItsCharacter) {
  const std::vector<std::string> texts = TextsWithEveryByte();
  const std::string written = Rendered(texts);

  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag>(written.data(), written.size());
  ASSERT_FALSE(document.HasParseError())
      << "parse error " << document.GetParseError() << " at " << document.GetErrorOffset();
  const rapidjson::Value& area = document["areas"][0];
  EXPECT_EQ(StringOf(area["name"]), Characters(texts[0]));
  EXPECT_EQ(StringOf(area["downloadPath"]), Characters(texts[1]));
  EXPECT_EQ(StringOf(area["description"]), Characters(texts[2]));
  const rapidjson::Value& files = area["files"];
  ASSERT_EQ(files.Size(), texts.size());
  for (rapidjson::SizeType i = 0; i < files.Size(); ++i) {
    const std::string expected = Characters(texts[i]);
    ASSERT_EQ(StringOf(files[i]["name"]), expected) << "text " << i;
    ASSERT_EQ(StringOf(files[i]["description"]), expected) << "text " << i;
  }
}

// JSON strings hold no raw control byte; the document is one line.
TEST(CatalogueBytes, NoControlByteUnescaped) {
  const std::string written = Rendered(TextsWithEveryByte());
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back(), '\n');
  for (std::size_t i = 0; i + 1 < written.size(); ++i) {
    ASSERT_GE(static_cast<unsigned char>(written[i]), 0x20) << "at byte " << i;
  }
}

}  // namespace
}  // namespace velkor
