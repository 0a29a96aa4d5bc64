#include "output/site/html_text.h"

#include <algorithm>
#include <cstring>

#include "text/cp437.h"
#include "text/utf8.h"

namespace velkor {

namespace {

// The reference for a byte that HTML gives a meaning; nothing for the rest.
const char* Reference(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
  }
}

// Every byte's form in a page: the code page 437 glyph as UTF-8, or its
// reference; in a <pre> block tab, LF and CR keep their meaning.
Utf8Table MakeHtmlTable(bool preformatted) {
  Utf8Table table = MakeUtf8Table(ControlBytes::kAsGlyphs);
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    const char c = static_cast<char>(byte);
    std::string_view form;
    if (const char* reference = Reference(c)) {
      form = reference;
    } else if (preformatted && (c == '\t' || c == '\n' || c == '\r')) {
      table[byte].length = 0;  // stays as it is
      continue;
    } else {
      continue;
    }
    std::memcpy(table[byte].bytes, form.data(), form.size());
    table[byte].length = static_cast<unsigned char>(form.size());
  }
  return table;
}

const Utf8Table& TextTable() {
  static const Utf8Table table = MakeHtmlTable(false);
  return table;
}

const PlainBytes& TextPlainBytes() {
  static const PlainBytes plain = PlainBytesOf(TextTable());
  return plain;
}

// The code point of the valid sequence of `length` bytes at `bytes`.
char32_t CodePoint(const char* bytes, std::size_t length) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(bytes[0]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (bytes[i] & 0x3F);
  return cp;
}

// Characters a page may not hold: the C1 controls and the noncharacters.
bool IsForbiddenInHtml(char32_t cp) {
  return (cp >= 0x80 && cp <= 0x9F) || (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

const Utf8Table& PreformattedTable() {
  static const Utf8Table table = MakeHtmlTable(true);
  return table;
}

// Valid UTF-8 as HTML text: ASCII through `table`, every other character as
// it is, or U+FFFD where a page may not hold it.
void AppendHtmlUtf8Text(std::string& out, std::string_view utf8, const Utf8Table& table) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      const Replacement& replacement = table[lead];
      if (replacement.length == 0) {
        out.push_back(utf8[i]);
      } else {
        out.append(replacement.bytes, replacement.length);
      }
      ++i;
      continue;
    }
    const std::size_t length =
        std::min<std::size_t>(lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2, utf8.size() - i);
    if (IsForbiddenInHtml(CodePoint(utf8.data() + i, length))) {
      out.append("\xEF\xBF\xBD");
    } else {
      out.append(utf8.substr(i, length));
    }
    i += length;
  }
}

}  // namespace

void AppendHtmlText(std::string& out, std::string_view cp437) {
  AppendThroughTable(out, cp437, TextTable(), TextPlainBytes());
}

void AppendHtmlSettingText(std::string& out, std::string_view text) {
  if (IsUtf8BeyondAscii(text)) {
    AppendHtmlUtf8Text(out, text, TextTable());
  } else {
    AppendHtmlText(out, text);
  }
}

void AppendHtmlPreformatted(std::string& out, std::string_view cp437) {
  static const PlainBytes plain = PlainBytesOf(PreformattedTable());
  AppendThroughTable(out, cp437, PreformattedTable(), plain);
}

void AppendHtmlPreformattedUtf8(std::string& out, std::string_view utf8) {
  if (IsValidUtf8(utf8)) {
    AppendHtmlUtf8Text(out, utf8, PreformattedTable());
    return;
  }
  // A piece cut inside a character: what is not valid shows as U+FFFD.
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t end = i + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    const std::string_view character = utf8.substr(i, end - i);
    if (IsValidUtf8(character)) {
      AppendHtmlUtf8Text(out, character, PreformattedTable());
    } else {
      out.append("\xEF\xBF\xBD");
    }
    i = end;
  }
}

void AppendHtmlUrl(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  static constexpr PlainBytes kPlainInUrl = {{'&', '<', '>', '"', '\'', ' '}};
  while (!utf8.empty()) {
    const std::size_t run = PlainRunLength(utf8, kPlainInUrl);
    out.append(utf8.data(), run);
    utf8.remove_prefix(run);
    if (utf8.empty()) break;
    const char c = utf8.front();
    utf8.remove_prefix(1);
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    } else if (const char* reference = Reference(c)) {
      out.append(reference);
    } else {
      out.push_back(c);
    }
  }
}

}  // namespace velkor
