/*
 * Sorts the address of a Weblink line into one fault or none. Forbidden bytes are looked for
 * first, anywhere in the address; then SchemeOf splits the work in two. Without a scheme the
 * address counts as a path, which may neither begin with "//" nor look like a host name; with one
 * it must be http, https or ftp, followed by an authority that FindAuthorityFault passes. The
 * first fault found is returned, so the order of the tests decides which text a user reads for an
 * address with several.
 */
#include "entries/weblink_address.h"

#include "entries/address_authority.h"

namespace velkor {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char Lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first, so that the loop may index both views by one counter.
bool SameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lowered(a[i]) != Lowered(b[i])) return false;
  }
  return true;
}

// The scheme of the address, or empty when it has none.
std::string_view SchemeOf(std::string_view address) {
  if (address.empty() || !IsLetter(address.front())) return {};
  std::size_t end = 1;
  while (end < address.size() && IsSchemeCharacter(address[end])) ++end;
  if (end == address.size() || address[end] != ':') return {};
  return address.substr(0, end);
}

bool IsAuthorityEnd(char c) { return c == '/' || c == '?' || c == '#'; }

bool IsLabelCharacter(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-'; }

// True when the address's first part reads as a host name: labels joined
// by dots, the last one (the top-level domain) of letters only.
bool BeginsWithHostName(std::string_view address) {
  // A ':' ends the host as well, for an address such as "3.box.example:80/", which has no scheme
  // because it begins with a digit.
  std::size_t end = 0;
  while (end < address.size() && !IsAuthorityEnd(address[end]) && address[end] != ':') ++end;
  const std::string_view host = address.substr(0, end);
  std::size_t labels = 0;
  std::size_t start = 0;
  std::string_view last;
  for (std::size_t i = 0; i <= host.size(); ++i) {
    if (i < host.size() && host[i] != '.') {
      if (!IsLabelCharacter(host[i])) return false;
      continue;
    }
    // An empty label means no host name, which keeps "/dateien/", "../dateien/" and the empty
    // address as paths.
    if (i == start) return false;
    last = host.substr(start, i - start);
    ++labels;
    start = i + 1;
  }
  // "dateien/" has a single label and "v1.2/" a last one of one character, so both stay paths.
  if (labels < 2 || last.size() < 2) return false;
  for (const char c : last) {
    if (!IsLetter(c)) return false;
  }
  return true;
}

}  // namespace

WeblinkAddressFault FindWeblinkAddressFault(std::string_view address) {
  for (const char c : address) {
    // Where char is signed, a byte from 0x80 up would be negative without the cast and be taken
    // for a control character.
    const auto byte = static_cast<unsigned char>(c);
    // Browsers drop blanks and controls or read a backslash as a slash, so
    // such an address may go somewhere other than it says.
    if (byte <= 0x20 || byte == 0x7F || c == '\\') return WeblinkAddressFault::kCharacter;
  }
  const std::string_view scheme = SchemeOf(address);
  if (scheme.empty()) {
    if (address.starts_with("//")) return WeblinkAddressFault::kOtherHost;
    if (BeginsWithHostName(address)) return WeblinkAddressFault::kHostNoScheme;
    return WeblinkAddressFault::kNone;
  }
  if (!SameWithoutCase(scheme, "http") && !SameWithoutCase(scheme, "https") &&
      !SameWithoutCase(scheme, "ftp")) {
    return WeblinkAddressFault::kScheme;
  }
  const std::string_view rest = address.substr(scheme.size() + 1);
  if (!rest.starts_with("//") || rest.size() == 2 || IsAuthorityEnd(rest[2])) {
    return WeblinkAddressFault::kNoHost;
  }
  switch (FindAuthorityFault(AuthorityOf(rest))) {
    case AuthorityFault::kNone: break;
    case AuthorityFault::kUserInfo: return WeblinkAddressFault::kUserInfo;
    case AuthorityFault::kEmptyHost: return WeblinkAddressFault::kEmptyHost;
    case AuthorityFault::kPort: return WeblinkAddressFault::kPort;
  }
  return WeblinkAddressFault::kNone;
}

bool IsAuthorityFault(WeblinkAddressFault fault) {
  return fault == WeblinkAddressFault::kUserInfo || fault == WeblinkAddressFault::kEmptyHost ||
         fault == WeblinkAddressFault::kPort;
}

std::string_view WeblinkAddressFaultText(WeblinkAddressFault fault) {
  switch (fault) {
    case WeblinkAddressFault::kNone: return "";
    case WeblinkAddressFault::kScheme:
      return "die Adresse ist weder http://, https:// noch ftp:// noch ein Pfad; "
             "die Zeile gibt keine Links";
    case WeblinkAddressFault::kNoHost:
      return "nach http:, https: oder ftp: fehlen // und der Rechner; die Zeile gibt keine Links";
    case WeblinkAddressFault::kOtherHost:
      return "ein Pfad, der mit // beginnt, fuehrt zu einem anderen Rechner; "
             "die Zeile gibt keine Links";
    case WeblinkAddressFault::kCharacter:
      return "die Adresse enthaelt einen Backslash, ein Leerzeichen oder ein Steuerzeichen; "
             "die Zeile gibt keine Links";
    case WeblinkAddressFault::kUserInfo:
      return "die Adresse nennt vor dem Rechner einen Benutzer oder ein Passwort (vor dem @), "
             "die jeder Link zeigen wuerde; die Zeile gibt keine Links";
    case WeblinkAddressFault::kEmptyHost:
      return "der Name des Rechners ist leer; die Zeile gibt keine Links";
    case WeblinkAddressFault::kPort:
      return "der Port ist keine Zahl von 1 bis 65535; die Zeile gibt keine Links";
    case WeblinkAddressFault::kHostNoScheme:
      return "die Adresse beginnt mit einem Rechnernamen, aber ohne https:// davor, und "
             "wuerde als Pfad auf diesem Rechner gelesen; die Zeile gibt keine Links";
  }
  return "";
}

bool HostRunsToEnd(std::string_view address) {
  const std::string_view scheme = SchemeOf(address);
  if (scheme.empty()) return false;
  const std::string_view rest = address.substr(scheme.size() + 1);
  if (!rest.starts_with("//")) return false;
  for (std::size_t i = 2; i < rest.size(); ++i) {
    if (IsAuthorityEnd(rest[i])) return false;
  }
  return true;
}

}  // namespace velkor
