#include "output/site_files.h"

namespace velkor {

namespace {

// Takes a number without a leading zero (but "0") and a '.' or the end.
bool TakeNumber(std::string_view& rest) {
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // Nineteen digits fit an unsigned 64-bit number.
  if (digits == 0 || digits > 19 || (digits > 1 && rest[0] == '0')) return false;
  rest.remove_prefix(digits);
  return true;
}

}  // namespace

bool IsSearchFileName(std::string_view name) {
  if (name == kSearchScriptName || name == "suche.json") return true;
  if (!name.starts_with("suche.") || !name.ends_with(".json")) return false;
  std::string_view rest = name.substr(6, name.size() - 6 - 5);
  if (rest.size() < 3 || rest[1] != '.') return name == "suche.r.json";
  const char kind = rest[0];
  rest.remove_prefix(2);
  // A shard's name: twelve hexadecimal digits.
  if (kind == 'w' || kind == 'p' || kind == 'r' || kind == 'd' || kind == 'q') {
    if (rest.size() == 12 && rest.find_first_not_of("0123456789abcdef") == std::string_view::npos) {
      return true;
    }
  }
  // The names an earlier index had, so that its files are known as the
  // site's and removed: "suche.w.N.json" and "suche.d.L.N.json".
  if (kind == 'd') {
    if (!TakeNumber(rest) || rest.empty() || rest[0] != '.') return false;
    rest.remove_prefix(1);
  } else if (kind != 'w' && kind != 'p' && kind != 'r') {
    return false;
  }
  return TakeNumber(rest) && rest.empty();
}

}  // namespace velkor
