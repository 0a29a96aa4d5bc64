// Names compared without regard to case, umlauts and ß folded.
#include "text/folded_name.h"

#include <gtest/gtest.h>

#include <string>

namespace velkor {
namespace {

TEST(FoldedName, LowersAndFoldsTheLettersOfCodePage437) {
  const struct {
    std::string cp437;
    std::string folded;
  } cases[] = {
      {"NEUPACK2.EXE", "neupack2.exe"},
      {"\x8E" "RGER.TXT", "arger.txt"},          // Ä
      {"\x84" "\x94" "\x81" "\x99" "\x9A", "aouou"},  // ä ö ü Ö Ü
      {"STRA\xE1" "E", "strasse"},               // ß
      {"\x92" "THER", "aether"},                 // Æ
      {"\x9B" "_~\xB0", "\x9B" "_~\xB0"},        // ¢ and what is no letter stay
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendFoldedName(out, c.cp437);
    EXPECT_EQ(out, c.folded) << c.cp437;
  }
}

}  // namespace
}  // namespace velkor
