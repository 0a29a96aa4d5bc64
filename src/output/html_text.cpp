/*
 * Prepares text for HTML. Board text runs through AppendConverted, which hands plain stretches to
 * the code page converter and puts references in place of the special bytes between them. An
 * address is UTF-8 already, so AppendHtmlUrl goes through it byte by byte without converting.
 */
#include "output/html_text.h"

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

// Preformatted text needs its tabs and line breaks as they are; the converter would make glyphs of
// them.
bool KeepsMeaning(char c, bool preformatted) {
  return preformatted && (c == '\t' || c == '\n' || c == '\r');
}

void AppendConverted(std::string& out, std::string_view cp437, bool preformatted) {
  // Plain runs go to the converter whole; only the special bytes stop it.
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const char c = cp437[i];
    const char* reference = Reference(c);
    const bool kept = KeepsMeaning(c, preformatted);
    if (reference == nullptr && !kept) continue;
    // For "a<b" this converts "a", the reference follows, and the call after the loop takes "b".
    AppendCp437AsUtf8(out, cp437.substr(runStart, i - runStart), ControlBytes::kAsGlyphs);
    if (reference != nullptr) {
      out.append(reference);
    } else {
      out.push_back(c);
    }
    runStart = i + 1;
  }
  AppendCp437AsUtf8(out, cp437.substr(runStart), ControlBytes::kAsGlyphs);
}

}  // namespace

void AppendHtmlText(std::string& out, std::string_view cp437) {
  AppendConverted(out, cp437, false);
}

void AppendHtmlPreformatted(std::string& out, std::string_view cp437) {
  AppendConverted(out, cp437, true);
}

void AppendHtmlUrl(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // A blank becomes "%20". A '%' is copied unchanged, so an address already percent-encoded is
    // not encoded twice.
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
