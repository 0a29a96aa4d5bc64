/*
 * Writes and reads numbers five bits a character, lowest first.
 */
#include "output/search/id_code.h"

namespace velkor {

void AppendIdCode(std::string& out, std::uint64_t number) {
  char code[kLongestIdCode];
  out.append(code, PutIdCode(code, number));
}

bool ReadIdCode(std::string_view& code, std::uint64_t& number) {
  number = 0;
  for (int shift = 0; shift < 64 && !code.empty(); shift += 5) {
    const std::size_t digit = kIdCodeCharacters.find(code.front());
    if (digit == std::string_view::npos) return false;
    code.remove_prefix(1);
    number |= static_cast<std::uint64_t>(digit & 31) << shift;
    // A digit below 32 is the last: "eV" is 40, then 31, so 8 + 31 * 32 = 1000.
    if (digit < 32) return true;
  }
  return false;
}

}  // namespace velkor
