#include "output/site/html_text.h"

#include <cstring>

#include "text/cp437.h"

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

}  // namespace

void AppendHtmlText(std::string& out, std::string_view cp437) {
  static const Utf8Table table = MakeHtmlTable(false);
  AppendThroughTable(out, cp437, table);
}

void AppendHtmlPreformatted(std::string& out, std::string_view cp437) {
  static const Utf8Table table = MakeHtmlTable(true);
  AppendThroughTable(out, cp437, table);
}

void AppendHtmlUrl(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : utf8) {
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
