#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor::testing {

// Every code page 437 byte as the UTF-8 character it stands for, written out
// here once more, apart from the program's own table, so that tests of the
// conversions hold the program against something it did not make.

// The upper half, 0x80 to 0xFF, sixteen to a row; 0xFF is the no-break space.
inline constexpr std::string_view kUpperHalf =
    "ÇüéâäàåçêëèïîìÄÅ"
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩"
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// The screen glyphs of 0x00 to 0x1F (NUL shows as a blank) and of 0x7F.
inline constexpr std::string_view kControlGlyphs =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
inline constexpr std::string_view kDeleteGlyph = "⌂";

// The UTF-8 characters of a text, one string each.
inline std::vector<std::string> Utf8Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    characters.emplace_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// The 256 characters, by byte: the controls and DEL as themselves, or as
// their screen glyphs.
inline std::vector<std::string> Cp437Characters(bool controlsAsGlyphs) {
  std::vector<std::string> characters;
  const std::vector<std::string> glyphs = Utf8Characters(kControlGlyphs);
  for (int byte = 0; byte < 0x80; ++byte) {
    if (controlsAsGlyphs && byte < 0x20) {
      characters.push_back(glyphs[static_cast<std::size_t>(byte)]);
    } else if (controlsAsGlyphs && byte == 0x7F) {
      characters.emplace_back(kDeleteGlyph);
    } else {
      characters.emplace_back(1, static_cast<char>(byte));
    }
  }
  for (const std::string& upper : Utf8Characters(kUpperHalf)) characters.push_back(upper);
  return characters;
}

}  // namespace velkor::testing
