/*
 * Deals with the authority of an address, the part between "//" and the path that holds host, port
 * and user info. AuthorityOf cuts it out of one address, FindAuthorityFault names the first fault
 * in such a part, and WithoutUserInfo masks user info in running text that may hold several
 * addresses.
 */
#include "entries/address_authority.h"

namespace velkor {

namespace {

bool IsAuthorityEnd(char c) { return c == '/' || c == '?' || c == '#'; }

bool IsSchemeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '-' || c == '.';
}

// The port's place in the host part: after the last ':' that no ']' follows.
std::size_t PortColon(std::string_view host) {
  // The colons inside a bracketed IPv6 host are no port mark: "[::1]" has none, "[::1]:80" has it
  // at 5.
  const std::size_t colon = host.rfind(':');
  if (colon == std::string_view::npos) return colon;
  const std::size_t bracket = host.rfind(']');
  if (bracket != std::string_view::npos && bracket > colon) return std::string_view::npos;
  return colon;
}

bool IsPort(std::string_view port) {
  if (port.empty()) return true;  // "host:" is the scheme's own port
  unsigned long value = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned long>(c - '0');
    // Checked at each digit, so a long run of digits cannot overflow `value`.
    if (value > 65535) return false;
  }
  return value >= 1;
}

}  // namespace

AuthorityFault FindAuthorityFault(std::string_view authority) {
  const std::size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  const std::size_t colon = PortColon(host);
  const std::string_view name = host.substr(0, colon);
  // Comes before the check for user info, so "user@:80" is reported as an empty host.
  if (name.empty() || name == "[]") return AuthorityFault::kEmptyHost;
  if (at != std::string_view::npos) return AuthorityFault::kUserInfo;
  if (colon != std::string_view::npos && !IsPort(host.substr(colon + 1))) {
    return AuthorityFault::kPort;
  }
  return AuthorityFault::kNone;
}

std::string_view AuthorityOf(std::string_view address) {
  // Needs no scheme: "//host:81/x" gives "host:81" too.
  const std::size_t marker = address.find("//");
  if (marker == std::string_view::npos) return {};
  std::size_t end = marker + 2;
  while (end < address.size() && !IsAuthorityEnd(address[end])) ++end;
  return address.substr(marker + 2, end - marker - 2);
}

std::string WithoutUserInfo(std::string_view text) {
  std::string shown;
  std::size_t done = 0;
  for (std::size_t marker = text.find("://"); marker != std::string_view::npos;
       marker = text.find("://", marker + 3)) {
    if (marker == 0 || !IsSchemeCharacter(text[marker - 1])) continue;
    std::size_t end = marker + 3;
    // Blanks end the authority here as well, because the address stands in running text.
    while (end < text.size() && !IsAuthorityEnd(text[end]) && text[end] != ' ' &&
           text[end] != '\t') {
      ++end;
    }
    const std::string_view authority = text.substr(marker + 3, end - marker - 3);
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos) continue;
    shown.append(text.substr(done, marker + 3 - done)).append("***");
    done = marker + 3 + at;
  }
  shown.append(text.substr(done));
  return shown;
}

}  // namespace velkor
