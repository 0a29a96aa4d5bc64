#include "text/folded_name.h"

#include <array>

namespace velkor {

namespace {

// The letters of code page 437 above ASCII, folded; every other byte of the
// upper half is no letter.
struct FoldedByte {
  unsigned char byte;
  std::string_view folded;
};
constexpr FoldedByte kUpperLetters[] = {
    {0x80, "c"},  // Ç
    {0x81, "u"},  // ü
    {0x82, "e"},  // é
    {0x83, "a"},  // â
    {0x84, "a"},  // ä
    {0x85, "a"},  // à
    {0x86, "a"},  // å
    {0x87, "c"},  // ç
    {0x88, "e"},  // ê
    {0x89, "e"},  // ë
    {0x8A, "e"},  // è
    {0x8B, "i"},  // ï
    {0x8C, "i"},  // î
    {0x8D, "i"},  // ì
    {0x8E, "a"},  // Ä
    {0x8F, "a"},  // Å
    {0x90, "e"},  // É
    {0x91, "ae"},  // æ
    {0x92, "ae"},  // Æ
    {0x93, "o"},  // ô
    {0x94, "o"},  // ö
    {0x95, "o"},  // ò
    {0x96, "u"},  // û
    {0x97, "u"},  // ù
    {0x98, "y"},  // ÿ
    {0x99, "o"},  // Ö
    {0x9A, "u"},  // Ü
    {0x9F, "f"},  // ƒ
    {0xA0, "a"},  // á
    {0xA1, "i"},  // í
    {0xA2, "o"},  // ó
    {0xA3, "u"},  // ú
    {0xA4, "n"},  // ñ
    {0xA5, "n"},  // Ñ
    {0xA6, "a"},  // ª
    {0xA7, "o"},  // º
    {0xE0, "\xCE\xB1"},  // α
    {0xE1, "ss"},        // ß
    {0xE2, "\xCE\xB3"},  // Γ as γ
    {0xE3, "\xCF\x80"},  // π
    {0xE4, "\xCF\x83"},  // Σ as σ
    {0xE5, "\xCF\x83"},  // σ
    {0xE6, "\xCE\xBC"},  // µ as μ
    {0xE7, "\xCF\x84"},  // τ
    {0xE8, "\xCF\x86"},  // Φ as φ
    {0xE9, "\xCE\xB8"},  // Θ as θ
    {0xEA, "\xCF\x89"},  // Ω as ω
    {0xEB, "\xCE\xB4"},  // δ
    {0xED, "\xCF\x86"},  // φ
    {0xEE, "\xCE\xB5"},  // ε
    {0xFC, "n"},         // ⁿ
};

using FoldTable = std::array<std::string_view, 256>;

FoldTable MakeFoldTable() {
  FoldTable table{};
  static constexpr char kLower[] = "abcdefghijklmnopqrstuvwxyz";
  static constexpr char kDigits[] = "0123456789";
  for (int i = 0; i < 26; ++i) {
    table['a' + i] = std::string_view(kLower + i, 1);
    table['A' + i] = std::string_view(kLower + i, 1);
  }
  for (int i = 0; i < 10; ++i) table['0' + i] = std::string_view(kDigits + i, 1);
  for (const FoldedByte& letter : kUpperLetters) table[letter.byte] = letter.folded;
  return table;
}

const FoldTable& Folds() {
  static const FoldTable table = MakeFoldTable();
  return table;
}

}  // namespace

std::string_view FoldedLetter(unsigned char cp437) { return Folds()[cp437]; }

void AppendFoldedName(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    const std::string_view folded = FoldedLetter(static_cast<unsigned char>(c));
    if (folded.empty()) {
      out.push_back(c);
    } else {
      out.append(folded);
    }
  }
}

}  // namespace velkor
