// Every byte through the site's escapings: alone, at every place of a run of
// plain text (a conversion that takes plain text in blocks must find the one
// byte that needs a form of its own wherever it stands), and in runs of its
// own, each against a form written out here.
#include "output/site/html_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/cp437_characters.h"

namespace velkor {
namespace {

// Plain text that every escaping leaves as it is, longer than three blocks
// of eight bytes.
const std::string kPlain = "Dateien-fuer_DOS.und.OS2~abcXYZ";

using Escaping = void (*)(std::string&, std::string_view);

std::string Escaped(Escaping escaping, std::string_view text) {
  std::string out = "[";  // what the page holds already stays
  escaping(out, text);
  return out;
}

// The same "[" and the pieces, as the escaping should give them.
std::string Expected(std::initializer_list<std::string_view> pieces) {
  std::string out = "[";
  for (const std::string_view piece : pieces) out.append(piece);
  return out;
}

// The reference HTML gives a byte that has a meaning in markup.
const char* MarkupReference(unsigned char byte) {
  switch (byte) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
  }
}

// A byte of board text in a page: its reference, or its glyph; in a <pre>
// block tab, LF and CR stay what they are.
std::string PageForm(unsigned char byte, bool preformatted) {
  static const std::vector<std::string> glyphs = testing::Cp437Characters(true);
  if (const char* reference = MarkupReference(byte)) return reference;
  if (preformatted && (byte == '\t' || byte == '\n' || byte == '\r')) {
    return std::string(1, static_cast<char>(byte));
  }
  return glyphs[byte];
}

// A byte of a UTF-8 address in an href: blanks, controls and DEL
// percent-encoded, markup bytes as references, every other byte as it is.
std::string UrlForm(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (byte <= 0x20 || byte == 0x7F) return {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
  if (const char* reference = MarkupReference(byte)) return reference;
  return std::string(1, static_cast<char>(byte));
}

struct Way {
  const char* name;
  Escaping escaping;
  std::string (*form)(unsigned char);
};

const std::vector<Way>& Ways() {
  static const std::vector<Way> ways = {
      {"text", AppendHtmlText, [](unsigned char byte) { return PageForm(byte, false); }},
      {"preformatted", AppendHtmlPreformatted,
       [](unsigned char byte) { return PageForm(byte, true); }},
      {"url", AppendHtmlUrl, UrlForm},
  };
  return ways;
}

TEST(HtmlEscapingBytes, TheTableHasEveryByte) {
  EXPECT_EQ(testing::Cp437Characters(true).size(), 256u);
  EXPECT_EQ(testing::Cp437Characters(false).size(), 256u);
}

TEST(HtmlEscapingBytes, PlainTextStaysAsItIs) {
  for (const Way& way : Ways()) {
    EXPECT_EQ(Escaped(way.escaping, kPlain), Expected({kPlain})) << way.name;
    EXPECT_EQ(Escaped(way.escaping, ""), "[") << way.name;
  }
}

TEST(HtmlEscapingBytes, EveryByteAlone) {
  for (const Way& way : Ways()) {
    for (int byte = 0; byte < 256; ++byte) {
      const auto b = static_cast<unsigned char>(byte);
      EXPECT_EQ(Escaped(way.escaping, std::string(1, static_cast<char>(b))), Expected({way.form(b)}))
          << way.name << " byte " << byte;
    }
  }
}

TEST(HtmlEscapingBytes, EveryByteAtEveryPlaceOfPlainText) {
  for (const Way& way : Ways()) {
    for (int byte = 0; byte < 256; ++byte) {
      const auto b = static_cast<unsigned char>(byte);
      for (std::size_t at = 0; at <= kPlain.size(); ++at) {
        std::string text = kPlain.substr(0, at);
        text.push_back(static_cast<char>(b));
        text.append(kPlain.substr(at));
        const std::string form = way.form(b);
        const std::string expected = Expected({std::string_view(kPlain).substr(0, at), form,
                                               std::string_view(kPlain).substr(at)});
        ASSERT_EQ(Escaped(way.escaping, text), expected)
            << way.name << " byte " << byte << " after " << at << " plain bytes";
      }
    }
  }
}

TEST(HtmlEscapingBytes, RunsOfOneByte) {
  for (const Way& way : Ways()) {
    for (int byte = 0; byte < 256; ++byte) {
      const auto b = static_cast<unsigned char>(byte);
      for (const std::size_t length : {2u, 7u, 8u, 9u, 17u}) {
        std::string expected = "[";
        for (std::size_t i = 0; i < length; ++i) expected += way.form(b);
        ASSERT_EQ(Escaped(way.escaping, std::string(length, static_cast<char>(b))), expected)
            << way.name << " byte " << byte << " times " << length;
      }
    }
  }
}

TEST(HtmlEscapingBytes, AllBytesInOneTextBothWays) {
  for (const Way& way : Ways()) {
    std::string upward;
    std::string downward;
    std::string upwardExpected = "[";
    std::string downwardExpected = "[";
    for (int byte = 0; byte < 256; ++byte) {
      upward.push_back(static_cast<char>(byte));
      upwardExpected += way.form(static_cast<unsigned char>(byte));
      downward.push_back(static_cast<char>(255 - byte));
      downwardExpected += way.form(static_cast<unsigned char>(255 - byte));
    }
    EXPECT_EQ(Escaped(way.escaping, upward), upwardExpected) << way.name;
    EXPECT_EQ(Escaped(way.escaping, downward), downwardExpected) << way.name;
  }
}

// What a page must never hold, whatever the board's text: a raw markup byte
// or a control other than tab, LF and CR in a <pre> block.
TEST(HtmlEscapingBytes, NoMarkupOrControlBytesGetThrough) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  for (const Way& way : Ways()) {
    const std::string out = Escaped(way.escaping, all + kPlain + all);
    for (std::size_t i = 1; i < out.size(); ++i) {
      const auto c = static_cast<unsigned char>(out[i]);
      const bool keptControl = way.escaping == AppendHtmlPreformatted &&
                               (c == '\t' || c == '\n' || c == '\r');
      EXPECT_TRUE(c >= 0x20 || keptControl) << way.name << " control " << int(c) << " at " << i;
      EXPECT_NE(c, 0x7F) << way.name << " at " << i;
      EXPECT_TRUE(c != '<' && c != '>' && c != '"' && c != '\'') << way.name << " at " << i;
    }
  }
}

}  // namespace
}  // namespace velkor
