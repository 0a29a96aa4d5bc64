#pragma once

#include <string>
#include <string_view>

namespace velkor {

// Board text (names, descriptions, area texts, the title) as UTF-8 for an
// HTML page, good in element text and in quoted attribute values: & < > " '
// become references, and every control byte shows as its code page 437
// glyph, so no byte of the board can make markup or an invalid page.
void AppendHtmlText(std::string& out, std::string_view cp437);

// A text of the configuration (HtmlTitel) in the same way: taken as UTF-8
// when it is valid UTF-8 with a character beyond ASCII, as a configuration
// saved by a modern editor is, and as code page 437 otherwise. In UTF-8,
// the characters no page may hold (C1 controls, noncharacters) become U+FFFD.
void AppendHtmlSettingText(std::string& out, std::string_view text);

// The same for a piece of the header or footer in a <pre> block: tab, LF
// and CR keep their meaning there.
void AppendHtmlPreformatted(std::string& out, std::string_view cp437);

// A piece of a header or footer saved in UTF-8, in the same way as the
// title in UTF-8; a byte that is no part of a valid character shows as U+FFFD.
void AppendHtmlPreformattedUtf8(std::string& out, std::string_view utf8);

// A UTF-8 address for an href: attribute-escaped, and blanks and control
// characters percent-encoded so the address stays one valid URL.
void AppendHtmlUrl(std::string& out, std::string_view utf8);

}  // namespace velkor
