#include "output/site/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

struct Case {
  std::string cp437;
  std::string text;          // AppendHtmlText
  std::string preformatted;  // AppendHtmlPreformatted
};

TEST(HtmlText, MarkupAndControlBytesBecomeText) {
  const std::vector<Case> cases = {
      {"Hallo", "Hallo", "Hallo"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
       "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;",
       "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
      {"&amp; 'x'", "&amp;amp; &#39;x&#39;", "&amp;amp; &#39;x&#39;"},
      // Code page 437 letters and glyphs as UTF-8.
      {"Gr\x94\xE1" "e \xB0\xB1\xB2 \xC9\xCD\xBB", "Größe ░▒▓ ╔═╗", "Größe ░▒▓ ╔═╗"},
      // Control bytes as their glyphs; NUL as a blank. Tab, LF and CR keep
      // their meaning only in a preformatted text.
      {std::string("a\x01\x02\x1B\x7F" "b", 6), "a☺☻←⌂b", "a☺☻←⌂b"},
      {std::string("\x00", 1), " ", " "},
      {"a\tb\nc\rd", "a○b◙c♪d", "a\tb\nc\rd"},
      {"\x1A\x0C", "→♀", "→♀"},
      {"\xFF", "\xC2\xA0", "\xC2\xA0"},
  };
  for (const Case& c : cases) {
    std::string text = "[";
    std::string preformatted = "[";
    AppendHtmlText(text, c.cp437);
    AppendHtmlPreformatted(preformatted, c.cp437);
    EXPECT_EQ(text, "[" + c.text) << c.text;
    EXPECT_EQ(preformatted, "[" + c.preformatted) << c.preformatted;
  }
}

TEST(HtmlText, EveryByteGivesPrintableText) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  std::string text;
  AppendHtmlText(text, all);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "byte " << static_cast<int>(byte);
    EXPECT_TRUE(c != '<' && c != '>' && c != '"' && c != '\'');
  }
}

// HtmlTitel saved as UTF-8 stays what it says; anything else is code page
// 437, as the board's texts are.
TEST(HtmlText, SettingTextInEitherEncoding) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Mailbox „Zum Äffchen“", "Mailbox „Zum Äffchen“"},
      {"Die Box & <Deich> 'x' \"y\"", "Die Box &amp; &lt;Deich&gt; &#39;x&#39; &quot;y&quot;"},
      {"Größe <ä>", "Größe &lt;ä&gt;"},
      // ASCII controls show as their glyphs in either encoding.
      {"Ä\x01\x7F\t", "Ä☺⌂○"},
      // C1 controls and noncharacters have no place in a page.
      {"Ä\xC2\x85\xC2\x9F", "Ä\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"Ä\xEF\xBF\xBE\xEF\xB7\x90\xF0\x9F\xBF\xBF", "Ä\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF0\x9F\x93\x80 Box", "\xF0\x9F\x93\x80 Box"},
      // Not UTF-8: code page 437, 0x84 is ä and 0x8E is Ä.
      {"Mailbox \x84Zum \x8E", "Mailbox äZum Ä"},
      {"\xC9\xCD\xBB", "╔═╗"},
      // Overlong and surrogate forms are not UTF-8 either.
      {"\xC0\xBC", "└╝"},
      {"\xED\xA0\x80", "φáÇ"},
      {"Plain", "Plain"},
  };
  for (const auto& [setting, expected] : cases) {
    std::string text = "[";
    AppendHtmlSettingText(text, setting);
    EXPECT_EQ(text, "[" + expected) << setting;
  }
}

TEST(HtmlText, Urls) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://box.example/dl/A.ZIP", "https://box.example/dl/A.ZIP"},
      {"https://box.example/?a=1&b=2", "https://box.example/?a=1&amp;b=2"},
      {"x\"onclick='y'<>", "x&quot;onclick=&#39;y&#39;&lt;&gt;"},
      {"a b\tc\x01\x7F", "a%20b%09c%01%7F"},
      {"ärger.html", "ärger.html"},
  };
  for (const auto& [url, expected] : cases) {
    std::string out;
    AppendHtmlUrl(out, url);
    EXPECT_EQ(out, expected);
  }
}

}  // namespace
}  // namespace velkor
