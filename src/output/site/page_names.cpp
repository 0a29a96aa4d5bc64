/*
 * Makes the file names of the site's pages and recognises them again. An area's name is reduced to
 * a base, the base is made unique within the run, and a page number and the ending complete it.
 * The tests at the end take such names apart with the same character rules, so a change to what
 * PageBase keeps or how AreaPageName numbers must hold for both directions.
 */
#include "output/site/page_names.h"

#include <optional>

#include "output/site_files.h"
#include "text/cp437.h"
#include "text/format.h"

namespace velkor {

namespace {

constexpr std::string_view kPageEnding = ".html";

// The letters of code page 437 beyond ASCII: the accented Latin letters,
// ª º ß µ ⁿ and the Greek letters.
bool IsUpperHalfLetter(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9A) || byte == 0x9F || (byte >= 0xA0 && byte <= 0xA7) ||
         (byte >= 0xE0 && byte <= 0xEB) || byte == 0xED || byte == 0xEE || byte == 0xFC;
}

bool IsKeptAscii(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '_';
}

// A base as PageBase and ClaimPageBase make them: kept characters only.
bool IsPageBase(std::string_view base) {
  // The 24 bytes beyond the cut leave room for the "-N" of ClaimPageBase, at most 21 bytes with a
  // 20-digit number.
  if (base.empty() || base.size() > kMaxPageBaseBytes + 24) return false;
  const std::optional<std::string> bytes = Utf8ToCp437(base);
  if (!bytes) return false;
  for (const char c : *bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // PageBase lowers A to Z, so a capital here rules the name out: "README.html" is not taken for
    // a page.
    if (!IsKeptAscii(byte) && !IsUpperHalfLetter(byte)) return false;
  }
  return true;
}

// A page number of a later page: digits without a leading zero, 2 or more.
bool IsLaterPageNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 19 || digits.front() == '0') return false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  // AreaPageName writes page 1 without a number.
  return digits != "1";
}

}  // namespace

std::string PageBase(std::string_view cp437Name) {
  std::string base;
  std::string character;
  for (const char c : cp437Name) {
    const auto byte = static_cast<unsigned char>(c);
    character.clear();
    if (byte >= 'A' && byte <= 'Z') {
      character.push_back(static_cast<char>(byte - 'A' + 'a'));
    } else if (IsKeptAscii(byte)) {
      character.push_back(c);
    } else if (IsUpperHalfLetter(byte)) {
      character = Cp437ToUtf8(std::string_view(&c, 1));
    } else {
      character.push_back('_');
    }
    // Counted in UTF-8 bytes: with 99 in `base`, a two-byte "ä" ends the base rather than being
    // split.
    if (base.size() + character.size() > kMaxPageBaseBytes) break;
    base += character;
  }
  return base.empty() ? "area" : base;
}

std::string ClaimPageBase(PageBases& bases, std::string_view cp437Name) {
  // With nothing held elsewhere, `taken` alone decides.
  return ClaimPageBase(bases, cp437Name, [](const std::string&) { return false; });
}

std::string ClaimPageBase(PageBases& bases, std::string_view cp437Name,
                          const std::function<bool(const std::string& base)>& heldElsewhere) {
  const std::string base = PageBase(cp437Name);
  const auto claim = [&](const std::string& candidate) {
    // The insert comes last, so a candidate that heldElsewhere refuses is not recorded as given
    // out.
    return bases.taken.count(candidate) == 0 && !heldElsewhere(candidate) &&
           bases.taken.insert(candidate).second;
  };
  if (claim(base)) return base;
  // Starts at 2 only on the first clash of this base; later ones go on where the last stopped. If
  // an area's own name already took "spiele-2", the second "spiele" becomes "spiele-3".
  std::uint64_t& suffix = bases.nextSuffix.try_emplace(base, 2).first->second;
  for (;; ++suffix) {
    std::string candidate = base + "-";
    AppendDecimal(candidate, suffix);
    if (claim(candidate)) {
      ++suffix;
      return candidate;
    }
  }
}

std::string AreaPageName(std::string_view base, std::uint64_t pageNumber) {
  std::string name(base);
  if (pageNumber > 1) {
    name.push_back('.');
    AppendDecimal(name, pageNumber);
  }
  name.append(kPageEnding);
  return name;
}

bool IsLaterNewFilesPageName(std::string_view name) {
  const std::string_view start = "neu.";
  if (!name.starts_with(start) || !name.ends_with(kPageEnding)) return false;
  // In "neu.html" the start and the ending share their point, 8 bytes against 4 + 5; without this
  // check the length below would wrap around.
  if (name.size() <= start.size() + kPageEnding.size()) return false;
  return IsLaterPageNumber(name.substr(start.size(), name.size() - start.size() - kPageEnding.size()));
}

bool IsNameIndexPageName(std::string_view name) {
  const std::string_view start = "alle.";
  if (name == "alle.html") return true;
  if (!name.starts_with(start) || !name.ends_with(kPageEnding)) return false;
  if (name.size() <= start.size() + kPageEnding.size()) return false;
  return IsLaterPageNumber(name.substr(start.size(), name.size() - start.size() - kPageEnding.size()));
}

bool IsPageName(std::string_view name) {
  if (name == kIndexPageName || name == kNewFilesPageName || name == kFeedName) return true;
  if (IsLaterNewFilesPageName(name) || IsSearchFileName(name)) return true;
  if (name.size() <= kPageEnding.size() || !name.ends_with(kPageEnding)) return false;
  std::string_view stem = name.substr(0, name.size() - kPageEnding.size());
  // A base holds no point, as PageBase makes it '_', so the first one must begin the page number:
  // "spiele.2.3.html" fails on "2.3".
  if (const std::size_t dot = stem.find('.'); dot != std::string_view::npos) {
    if (!IsLaterPageNumber(stem.substr(dot + 1))) return false;
    stem = stem.substr(0, dot);
  }
  // The site's own pages are never an area's base, and no later page of the
  // index exists.
  return stem != "index" && stem != "neu" && IsPageBase(stem);
}

}  // namespace velkor
