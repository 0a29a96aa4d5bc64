#include "output/site/text_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

// The header or footer as the site shows it: code page 437 or UTF-8, as the
// file was saved, and without the colour sequences of a terminal.
TEST(TextBlock, EncodingsAndColourSequences) {
  struct Case {
    std::string name;
    std::string file;
    std::string block;  // UTF-8
  };
  const std::string longUtf8 = std::string(499, 'a') + "\u00FC" + std::string(10, 'b') + "\n";
  const std::vector<Case> cases = {
      {"code page 437", "Gr\x81\xE1" "e\r\n\xC4\xC4 & <b>\n",
       "Gr\u00FC\u00DFe\n\u2500\u2500 &amp; &lt;b&gt;\n"},
      {"UTF-8", "Gr\u00FC\u00DFe \u2013 Box\n", "Gr\u00FC\u00DFe \u2013 Box\n"},
      {"UTF-8 with a C1 control", "\u00FC\u0085\n", "\u00FC\uFFFD\n"},
      // A character across the reader's 500-byte pieces stays whole.
      {"a long UTF-8 line", longUtf8, longUtf8},
      {"colours in code page 437", "\x1B[1;33mGelb\x1B[0m \x81\n", "Gelb \u00FC\n"},
      {"colours in UTF-8", "\x1B[31m\u00FC\x1B[m\n", "\u00FC\n"},
      // An escape that begins no sequence shows as its glyph; one cut off
      // at the end goes.
      {"a lone escape", "a\x1B" "b\x1B[1;3", "a\u2190b"},
      {"Ctrl-Z ends the text", "Kopf\n\x1A\u00FC", "Kopf\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::WriteFile(dir.path / "T.TXT", c.file);
    std::string block;
    int flushes = 0;
    AppendTextFileBlock(block, (dir.path / "T.TXT").string(), [&flushes] { ++flushes; });
    EXPECT_EQ(block, "<pre class=\"text\">\n" + c.block + "</pre>\n");
    EXPECT_GT(flushes, 0);
  }
}

TEST(TextBlock, NothingForAnEmptyOrMissingFile) {
  testing::TempDir dir;
  testing::WriteFile(dir.path / "LEER.TXT", "");
  for (const char* name : {"LEER.TXT", "FEHLT.TXT"}) {
    std::string block;
    AppendTextFileBlock(block, (dir.path / name).string(), [] {});
    EXPECT_EQ(block, "") << name;
  }
}

}  // namespace
}  // namespace velkor
