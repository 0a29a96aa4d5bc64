#include "text/folded_name.h"

namespace velkor {

namespace {

// The plain letters of code page 437's bytes 0x80 to 0xA5, in order; empty
// for the two signs among them (¢ £ ¥ ₧ ƒ) and for ª º.
constexpr std::string_view kUpperHalf[] = {
    "c", "u", "e", "a", "a", "a", "a", "c",   // Ç ü é â ä à å ç
    "e", "e", "e", "i", "i", "i", "a", "a",   // ê ë è ï î ì Ä Å
    "e", "ae", "ae", "o", "o", "o", "u", "u", // É æ Æ ô ö ò û ù
    "y", "o", "u", "", "", "", "", "",        // ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "a", "i", "o", "u", "n", "n",             // á í ó ú ñ Ñ
};

constexpr unsigned char kSharpS = 0xE1;  // ß

}  // namespace

void AppendFoldedName(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') {
      out.push_back(static_cast<char>(byte - 'A' + 'a'));
    } else if (byte >= 0x80 && byte <= 0xA5 && !kUpperHalf[byte - 0x80].empty()) {
      out.append(kUpperHalf[byte - 0x80]);
    } else if (byte == kSharpS) {
      out.append("ss");
    } else {
      out.push_back(c);
    }
  }
}

}  // namespace velkor
