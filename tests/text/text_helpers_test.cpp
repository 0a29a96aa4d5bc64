/*
 * Runs two text helpers over tables of cases: one drops white space from the front, the other
 * compares up to n characters without regard to ASCII case. Bytes from 0x80 up are compared and
 * kept as they are.
 */
#include "text/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(TrimLeadingSpace, RemovesExactlyTheSixWhitespaceCharacters) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"abc", "abc"},
      {" \t\n\v\f\rabc  ", "abc  "},
      {" \t \n", ""},
      {"\xFF" "abc", "\xFF" "abc"},  // the code page's non-breaking blank stays
      {"\x1C" "x", "\x1C" "x"},
  };
  for (const Case& c : cases) {
    std::string inPlace = c.text;
    EXPECT_EQ(TrimLeadingSpace(inPlace), c.trimmed);
    EXPECT_EQ(TrimLeadingSpace(std::string_view(c.text)), c.trimmed);
  }
}

TEST(PrefixMatchNoCase, FoldsOnlyAsciiLetters) {
  struct Case {
    std::string a;
    std::string b;
    std::size_t n;
    bool match;
  };
  // A text that ends early differs from a longer one, but two that end together match even if n is
  // larger. [ and { as well as @ and ` lie 0x20 apart like a letter's two cases, so folding by
  // that bit alone would match them wrongly.
  const std::vector<Case> cases = {
      {"Xfer", "xfer 2400", 4, true},
      {"Xfer", "XFER", 4, true},
      {"PRIV", "private", 4, true},
      {"PRIV", "PRI", 4, false},
      {"", "anything", 0, true},
      {"abc", "abd", 0, true},
      {"\x81", "\x9A", 1, false},  // u and U with diaeresis are different bytes
      {"\x8E" "reaDat", "AreaDat", 7, false},
      {"ab", "ab", 5, true},       // equal texts shorter than n
      {"ab", "abc", 5, false},
      {"[", "{", 1, false},
      {"@", "`", 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrefixMatchNoCase(c.a, c.b, c.n), c.match) << c.a << " / " << c.b << " / " << c.n;
  }
}

}  // namespace
}  // namespace velkor
