// Every byte of a file name and of a download path on its way into a
// download address, against the percent-encoding written out here: the
// byte's character as UTF-8, every byte of that but the unreserved ones as
// %XX with capital hex digits.
#include "entries/weblink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp437_characters.h"

namespace velkor {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

std::string PercentEncoded(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      out.push_back(c);
    } else {
      out += {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
    }
  }
  return out;
}

// A code page 437 byte in a path segment of the address: controls stay
// controls (no glyphs in an address).
std::string SegmentForm(unsigned char byte) {
  static const std::vector<std::string> characters = testing::Cp437Characters(false);
  return PercentEncoded(characters[byte]);
}

TEST(WeblinkBytes, SomeFormsSpelledOut) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::string(1, '\0'), "%00"},
      {"\x1F", "%1F"},
      {" ", "%20"},
      {"%", "%25"},
      {"~-._", "~-._"},
      {"\x7F", "%7F"},
      {"\x81", "%C3%BC"},          // ü
      {"\xE1", "%C3%9F"},          // ß
      {"\xB0", "%E2%96%91"},       // ░
      {"\x9E", "%E2%82%A7"},       // ₧
      {"\xFF", "%C2%A0"},          // the no-break space
  };
  for (const auto& [cp437, encoded] : cases) {
    EXPECT_EQ(PercentEncodeSegment(cp437), encoded) << encoded;
  }
}

TEST(WeblinkBytes, EveryByteAloneAndAmongPlainCharacters) {
  const std::string plain = "DATEI-2.0_neu~ZIP.abcdefghijkl";
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    const char c = static_cast<char>(b);
    ASSERT_EQ(PercentEncodeSegment(std::string(1, c)), SegmentForm(b)) << "byte " << byte;
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      ASSERT_EQ(PercentEncodeSegment(plain.substr(0, at) + c + plain.substr(at)),
                plain.substr(0, at) + SegmentForm(b) + plain.substr(at))
          << "byte " << byte << " after " << at;
    }
  }
}

// Through the whole address: the byte in the file name and in the folder
// below the Weblink's prefix. '\' and '/' part the segments.
TEST(WeblinkBytes, EveryByteInTheNameAndTheFolder) {
  const std::vector<Weblink> weblinks = {{"D:\\FILES\\", "https://box.example/dl/"}};
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    const char c = static_cast<char>(b);
    const std::string form = (c == '\\' || c == '/') ? "/" : SegmentForm(b);
    // A drive letter's colon in a name never makes a link.
    EXPECT_EQ(FileUrl("D:\\FILES\\UTIL\\", std::string("A") + c + "B.ZIP", weblinks).value_or(""),
              c == ':' ? "" : "https://box.example/dl/UTIL/A" + form + "B.ZIP")
        << "byte " << byte << " in the name";
    EXPECT_EQ(FileUrl(std::string("D:\\FILES\\U") + c + "L\\", "A.ZIP", weblinks).value_or(""),
              "https://box.example/dl/U" + form + "L/A.ZIP")
        << "byte " << byte << " in the folder";
  }
}

}  // namespace
}  // namespace velkor
