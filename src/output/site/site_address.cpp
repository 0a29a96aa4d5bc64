/*
 * Checks the web address given for the site's folder and turns references into absolute addresses
 * against it. FindSiteAddressFault reports the first fault it meets, and ParseSiteAddress builds a
 * SiteAddress only when there is none. ResolveAgainst then relies on two rules kept there:
 * `folder` ends with a slash, and `origin` is the beginning of `folder`. A SiteAddress put
 * together in another way has to keep both.
 */
#include "output/site/site_address.h"

#include <algorithm>
#include <vector>

#include "entries/address_authority.h"

namespace velkor {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `prefix` has to be given in lower case: the text "HTTP:" matches the
// prefix "http:", but a prefix "HTTP:" would match nothing.
bool BeginsWithoutCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lowered(text[i]) != prefix[i]) return false;
  }
  return true;
}

// Printable ASCII that an address may hold as it is; the rest must be
// percent-encoded by whoever writes the address.
bool IsAddressCharacter(char c) {
  // As an unsigned char, a byte from 0x80 up, such as one of a UTF-8 umlaut, is refused by the
  // upper bound whether plain char is signed or not.
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= 0x20 || byte >= 0x7F) return false;
  switch (c) {
    case '\\': case '"': case '<': case '>': case '`': case '{': case '}': case '|': case '^':
      return false;
    default:
      return true;
  }
}

// The length of the scheme with its ':', or 0 when the reference has none.
std::size_t SchemeLength(std::string_view reference) {
  if (reference.empty() || !IsLetter(reference.front())) return 0;
  for (std::size_t i = 1; i < reference.size(); ++i) {
    const char c = reference[i];
    // "mailto:a" gives 7. "a/b:c" stops at the slash and gives 0, so a colon later in a path makes
    // no scheme.
    if (c == ':') return i + 1;
    if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

// RFC 3986, 5.2.4: "." and ".." segments of an absolute path taken out.
std::string WithoutDotSegments(std::string_view path) {
  // For "/a/b/../c", a and b are kept, ".." takes b away and c follows, which gives "/a/c". A ".."
  // with nothing left to take away is dropped, so the result cannot climb above the root.
  std::vector<std::string_view> kept;
  std::size_t start = 1;  // past the leading '/'
  bool endsInFolder = false;
  // The `<=` lets a path that ends with '/' yield one last empty segment. It is kept and brings
  // the closing slash back: "/a/" gives "a" and "", joined as "/a/".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    const bool last = end == path.size();
    if (segment == ".") {
      endsInFolder = last;
    } else if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
      endsInFolder = last;
    } else {
      kept.push_back(segment);
      endsInFolder = false;
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string_view segment : kept) out.append("/").append(segment);
  // A dot segment at the end stands for a folder, so "/a/." and "/a/b/.." both become "/a/". When
  // no segment is left, the result is the root.
  if (endsInFolder || out.empty()) out.push_back('/');
  return out;
}

}  // namespace

SiteAddressFault FindSiteAddressFault(std::string_view value) {
  for (const char c : value) {
    if (!IsAddressCharacter(c)) return SiteAddressFault::kCharacter;
  }
  std::size_t schemeEnd = 0;
  if (BeginsWithoutCase(value, "http:")) {
    schemeEnd = 5;
  } else if (BeginsWithoutCase(value, "https:")) {
    schemeEnd = 6;
  } else {
    return SiteAddressFault::kNotHttp;
  }
  const std::string_view rest = value.substr(schemeEnd);
  // Behind "//" there may be nothing more; the size is compared before rest[2] is read, which
  // keeps the index in range.
  if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' ||
      rest[2] == '#') {
    return SiteAddressFault::kNoHost;
  }
  switch (FindAuthorityFault(AuthorityOf(rest))) {
    case AuthorityFault::kNone: break;
    case AuthorityFault::kUserInfo: return SiteAddressFault::kUserInfo;
    case AuthorityFault::kEmptyHost: return SiteAddressFault::kEmptyHost;
    case AuthorityFault::kPort: return SiteAddressFault::kPort;
  }
  if (value.find_first_of("?#") != std::string_view::npos) return SiteAddressFault::kQuery;
  return SiteAddressFault::kNone;
}

bool IsAuthorityFault(SiteAddressFault fault) {
  return fault == SiteAddressFault::kUserInfo || fault == SiteAddressFault::kEmptyHost ||
         fault == SiteAddressFault::kPort;
}

std::string_view SiteAddressFaultText(SiteAddressFault fault) {
  switch (fault) {
    case SiteAddressFault::kNone: return "";
    case SiteAddressFault::kNotHttp:
      return "die Adresse beginnt nicht mit http:// oder https://; es wird kein Feed geschrieben";
    case SiteAddressFault::kNoHost:
      return "nach http: oder https: fehlen // und der Rechner; es wird kein Feed geschrieben";
    case SiteAddressFault::kCharacter:
      return "die Adresse enthaelt ein Leerzeichen, ein Steuerzeichen, einen Backslash, ein "
             "Zeichen jenseits von ASCII oder eines von \" < > ` { } | ^ (als %XX schreiben); "
             "es wird kein Feed geschrieben";
    case SiteAddressFault::kQuery:
      return "die Adresse eines Ordners hat kein ? und kein #; es wird kein Feed geschrieben";
    case SiteAddressFault::kUserInfo:
      return "die Adresse nennt vor dem Rechner einen Benutzer oder ein Passwort (vor dem @), "
             "die der Feed jedem zeigen wuerde; es wird kein Feed geschrieben";
    case SiteAddressFault::kEmptyHost:
      return "der Name des Rechners ist leer; es wird kein Feed geschrieben";
    case SiteAddressFault::kPort:
      return "der Port ist keine Zahl von 1 bis 65535; es wird kein Feed geschrieben";
  }
  // Reached only by a value outside the enumeration, since each named fault returns inside the
  // switch.
  return "";
}

std::optional<SiteAddress> ParseSiteAddress(std::string_view value) {
  if (FindSiteAddressFault(value) != SiteAddressFault::kNone) return std::nullopt;
  SiteAddress address;
  address.folder = std::string(value);
  if (address.folder.back() != '/') address.folder.push_back('/');
  const std::size_t hostStart = address.folder.find("//") + 2;
  address.origin = address.folder.substr(0, address.folder.find('/', hostStart));
  return address;
}

std::string ResolveAgainst(const SiteAddress& site, std::string_view reference) {
  if (SchemeLength(reference) != 0) return std::string(reference);
  if (reference.starts_with("//")) {
    return site.origin.substr(0, site.origin.find(':') + 1) + std::string(reference);
  }
  // Without a '?' or '#' the search gives npos, which min turns into the end of the reference. The
  // tail is kept apart so that dots in it survive: "a?x=../b" keeps its query as it is.
  const std::size_t pathEnd = std::min(reference.find_first_of("?#"), reference.size());
  const std::string_view path = reference.substr(0, pathEnd);
  const std::string_view tail = reference.substr(pathEnd);
  std::string merged;
  if (path.starts_with("/")) {
    merged = std::string(path);
  } else {
    // The folder's path always ends with '/', so a relative path merges
    // after it.
    merged = site.folder.substr(site.origin.size());
    merged.append(path);
  }
  return site.origin + WithoutDotSegments(merged) + std::string(tail);
}

}  // namespace velkor
