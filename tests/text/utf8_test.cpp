#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace velkor {
namespace {

TEST(Utf8, ValidAndBeyondAscii) {
  struct Case {
    std::string text;
    bool valid;
    bool beyondAscii;
  };
  const std::vector<Case> cases = {
      {"", true, false},
      {"Mailbox", true, false},
      {std::string("a\x00\x01\x7F", 4), true, false},
      {"Mailbox „Zum Äffchen“", true, true},
      {"\xC2\x80", true, true},                  // U+0080, the first two-byte character
      {"\xDF\xBF", true, true},                  // U+07FF
      {"\xE0\xA0\x80", true, true},              // U+0800
      {"\xED\x9F\xBF", true, true},              // U+D7FF, below the surrogates
      {"\xEE\x80\x80", true, true},              // U+E000, above them
      {"\xEF\xBF\xBF", true, true},              // U+FFFF
      {"\xF0\x90\x80\x80", true, true},          // U+10000
      {"\xF4\x8F\xBF\xBF", true, true},          // U+10FFFF, the last one
      // Overlong forms.
      {"\xC0\x80", false, false},
      {"\xC1\xBF", false, false},
      {"\xE0\x80\x80", false, false},
      {"\xE0\x9F\xBF", false, false},
      {"\xF0\x80\x80\x80", false, false},
      {"\xF0\x8F\xBF\xBF", false, false},
      // Surrogates, and beyond U+10FFFF.
      {"\xED\xA0\x80", false, false},
      {"\xED\xBF\xBF", false, false},
      {"\xF4\x90\x80\x80", false, false},
      {"\xF5\x80\x80\x80", false, false},
      {"\xFF", false, false},
      // Stray, missing and wrong continuation bytes.
      {"\x80", false, false},
      {"a\xBF", false, false},
      {"\xC3", false, false},
      {"\xE2\x82", false, false},
      {"\xF0\x9D\x84", false, false},
      {"\xC3\x41", false, false},
      {"\xE2\x41\xAC", false, false},
      // Code page 437 text: "Mailbox ä Ä" and a frame.
      {"Mailbox \x84 \x8E", false, false},
      {"\xC9\xCD\xBB", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
    EXPECT_EQ(IsUtf8BeyondAscii(c.text), c.beyondAscii) << c.text;
    // In pieces, cut anywhere, even inside a sequence, and at every byte.
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      Utf8Scan scan;
      ScanUtf8(scan, std::string_view(c.text).substr(0, cut));
      ScanUtf8(scan, std::string_view(c.text).substr(cut));
      EXPECT_EQ(IsUtf8BeyondAscii(scan), c.beyondAscii) << c.text << " cut at " << cut;
    }
    Utf8Scan bytewise;
    for (const char byte : c.text) ScanUtf8(bytewise, std::string_view(&byte, 1));
    EXPECT_EQ(IsUtf8BeyondAscii(bytewise), c.beyondAscii) << c.text << " byte by byte";
  }
}

}  // namespace
}  // namespace velkor
