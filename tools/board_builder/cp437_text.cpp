/*
 * Translates UTF-8 description text into code page 437 bytes. AppendCp437Text walks the value,
 * handles backslash escapes itself and passes everything else through NextCharacter and
 * Cp437ByteOf. The reverse table behind that lookup is decoded from the glyph strings below by the
 * same NextCharacter, so this source must stay UTF-8.
 */
#include "board_builder/cp437_text.h"

#include <array>
#include <cstdio>

namespace velkor::board {

namespace {

// The glyphs of bytes 0x01-0x1F, 0x7F and 0x80-0xFF, row by row; the last
// glyph of the last row is the no-break space.
constexpr std::string_view kLowGlyphs = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::string_view kDeleteGlyph = "⌂";
// A glyph's position in its row decides its byte, so each row needs exactly 16. With 31 low glyphs
// and the delete glyph, the 128 here fill the table's 160 entries.
constexpr std::array<std::string_view, 8> kHighRows = {
    "ÇüéâäàåçêëèïîìÄÅ",  // 0x80
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  // 0x90
    "áíóúñÑªº¿⌐¬½¼¡«»",  // 0xA0
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",  // 0xB0
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",  // 0xC0
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  // 0xD0
    "αßΓπΣσµτΦΘΩδ∞φε∩",  // 0xE0
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",  // 0xF0
};

// Reads one UTF-8 character at `pos` and moves past it. Returns false for a
// malformed, overlong or surrogate sequence.
bool NextCharacter(std::string_view text, std::size_t& pos, char32_t& character) {
  // The caller must make sure that `pos` lies inside the text.
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    character = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return false;
  }
  // Catches a sequence cut off by the end of the text before the loop reads past it.
  if (text.size() - pos < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return false;
    // Each following byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9, the letter é.
    value = value << 6 | (next & 0x3F);
  }
  // `lowest` rejects overlong forms: C0 AF would decode to 0x2F, which needs only one byte.
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  // Set only on success, so after a failure `pos` still marks the start of the bad sequence for
  // the error message.
  character = value;
  pos += length;
  return true;
}

struct GlyphEntry {
  char32_t character;
  unsigned char byte;
};

// Appends the glyphs of `row` with consecutive bytes from `first`.
void AddRow(std::string_view row, unsigned first, std::array<GlyphEntry, 160>& table,
            std::size_t& count) {
  std::size_t pos = 0;
  char32_t character = 0;
  while (pos < row.size() && count < table.size() && NextCharacter(row, pos, character)) {
    table[count++] = {character, static_cast<unsigned char>(first++)};
  }
}

const std::array<GlyphEntry, 160>& GlyphTable() {
  // Built once, on the first lookup; later calls share it.
  static const std::array<GlyphEntry, 160> table = [] {
    std::array<GlyphEntry, 160> built{};
    std::size_t count = 0;
    AddRow(kLowGlyphs, 0x01, built, count);
    AddRow(kDeleteGlyph, 0x7F, built, count);
    for (std::size_t row = 0; row < kHighRows.size(); ++row) {
      AddRow(kHighRows[row], static_cast<unsigned>(0x80 + row * 16), built, count);
    }
    return built;
  }();
  return table;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string CodePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

}  // namespace

int Cp437ByteOf(char32_t character) {
  // Control characters keep their own byte, so U+0001 and the glyph ☺ both give 0x01.
  if (character < 0x80) return static_cast<int>(character);
  for (const GlyphEntry& entry : GlyphTable()) {
    if (entry.character == character) return entry.byte;
  }
  return -1;
}

// On an error, the bytes converted so far stay in `bytes`; ApplyText therefore passes a fresh
// string.
std::string AppendCp437Text(std::string_view value, std::string& bytes) {
  std::size_t pos = 0;
  while (pos < value.size()) {
    if (value[pos] == '\\' && pos + 1 < value.size()) {
      if (value[pos + 1] == '\\') {
        bytes += '\\';
        pos += 2;
        continue;
      }
      // Both digits must be there: \x41 gives byte 65, while \x4 at the end falls through and
      // stands for itself. A path part that happens to look like an escape needs its backslash
      // doubled.
      if (value[pos + 1] == 'x' && pos + 3 < value.size() && HexDigitValue(value[pos + 2]) >= 0 &&
          HexDigitValue(value[pos + 3]) >= 0) {
        const int byte = HexDigitValue(value[pos + 2]) * 16 + HexDigitValue(value[pos + 3]);
        bytes += static_cast<char>(byte);
        pos += 4;
        continue;
      }
    }
    char32_t character = 0;
    if (!NextCharacter(value, pos, character)) {
      return "text is not valid UTF-8 at byte " + std::to_string(pos + 1);
    }
    const int byte = Cp437ByteOf(character);
    if (byte < 0) return "character " + CodePointName(character) + " has no code page 437 byte";
    bytes += static_cast<char>(byte);
  }
  return {};
}

}  // namespace velkor::board
