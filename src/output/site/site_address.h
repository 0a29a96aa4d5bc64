#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// The public address of the site's folder (HtmlAdresse), which the feed
// needs: a feed reader knows no page it came from, so each of its links is
// absolute.
struct SiteAddress {
  std::string folder;  // "https://box.example/dateien/": always ends with '/'
  std::string origin;  // "https://box.example": scheme and host
};

// Why a value cannot be the site's address; no feed is written then.
enum class SiteAddressFault {
  kNone,
  kNotHttp,    // not http:// or https:// (a path, another scheme, nothing)
  kNoHost,     // http: or https: without "//" and a host
  kCharacter,  // a blank, a control, a backslash, a character beyond ASCII or one no address holds
  kQuery,      // a '?' or '#': the address of a folder has neither
  kUserInfo,   // a user or password before the host, which the feed would publish
  kEmptyHost,  // "https://@/": no host name
  kPort,       // a port that is no number from 1 to 65535
};

// True for the faults of the address's host part (AuthorityFault), which a
// run names as well.
bool IsAuthorityFault(SiteAddressFault fault);

SiteAddressFault FindSiteAddressFault(std::string_view value);

// The fault in words, for the check of a configuration.
std::string_view SiteAddressFaultText(SiteAddressFault fault);

// The address, with a '/' added when the value does not end with one;
// nothing when the value has a fault.
std::optional<SiteAddress> ParseSiteAddress(std::string_view value);

// `reference` (an address, a path on the host or a path relative to the
// folder) resolved against the folder's address as a browser would
// (RFC 3986, section 5.2), dot segments removed.
std::string ResolveAgainst(const SiteAddress& site, std::string_view reference);

}  // namespace velkor
