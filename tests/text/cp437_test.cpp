// The code page table against the C library's own conversion of code page
// 437, so that the table is not the only judge of itself: every expected list
// in the other tests is turned into bytes by this table.
#include "text/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

namespace velkor {
namespace {

// The C library's UTF-8 spelling of one code page 437 byte.
std::optional<std::string> LibraryUtf8(iconv_t converter, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inAt = in;
  char* outAt = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  return std::string(out, static_cast<std::size_t>(outAt - out));
}

TEST(Cp437, EveryByteAsTheCLibrarySpellsIt) {
  const iconv_t converter = iconv_open("UTF-8", "CP437");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "the C library lacks code page 437";
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    const std::optional<std::string> expected = LibraryUtf8(converter, byte);
    ASSERT_TRUE(expected.has_value()) << "byte " << value;
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(byte))), *expected) << "byte " << value;
    EXPECT_EQ(Utf8ToCp437(*expected), std::string(1, static_cast<char>(byte))) << "byte " << value;
  }
  iconv_close(converter);
}

TEST(Cp437, CharactersWithoutAByte) {
  EXPECT_EQ(Utf8ToCp437("€"), std::nullopt);
  EXPECT_EQ(Utf8ToCp437("Preis: 5 €"), std::nullopt);
  EXPECT_EQ(Utf8ToCp437("\xFF"), std::nullopt);  // no UTF-8 at all
  EXPECT_EQ(Utf8ToCp437("äöü ÄÖÜ ß"), std::string("\x84\x94\x81 \x8E\x99\x9A \xE1"));
}

TEST(Cp437, AppendedAsUtf8WithControlsOrGlyphs) {
  struct Case {
    std::string before;  // already in the output
    std::string bytes;
    ControlBytes controls;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", "Hallo Welt", ControlBytes::kAsControls, "Hallo Welt"},
      {"x", "Gr\x94\xE1" "e", ControlBytes::kAsControls, "xGröße"},
      {"", "A\x01" "B\x7F" "C\r\n", ControlBytes::kAsControls, "A\x01" "B\x7F" "C\r\n"},
      {"", "A\x01" "B\x7F" "C\r\n", ControlBytes::kAsGlyphs, "A☺B⌂C♪◙"},
      {"", std::string("\x00\x1F ", 3), ControlBytes::kAsGlyphs, " ▼ "},
      {"", "\xFF\xB0 Ende", ControlBytes::kAsGlyphs, "\u00A0░ Ende"},
      {"Kopf ", "", ControlBytes::kAsGlyphs, "Kopf "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string out = c.before;
    AppendCp437AsUtf8(out, c.bytes, c.controls);
    EXPECT_EQ(out, c.expected);
  }
  std::string everyByte;
  for (int value = 0; value < 256; ++value) everyByte.push_back(static_cast<char>(value));
  std::string out;
  AppendCp437AsUtf8(out, everyByte, ControlBytes::kAsControls);
  EXPECT_EQ(out, Cp437ToUtf8(everyByte));
}

}  // namespace
}  // namespace velkor
