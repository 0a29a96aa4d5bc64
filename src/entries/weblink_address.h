#pragma once

#include <string_view>

namespace velkor {

// Why the address part of a Weblink line cannot be used for links; such a
// line gives no link, and a later line that matches may.
enum class WeblinkAddressFault {
  kNone,
  kScheme,          // a scheme other than http, https or ftp ("javascript:", "data:")
  kNoHost,          // http, https or ftp without "//" and a host
  kOtherHost,       // a path that begins with "//" names another host
  kCharacter,       // a backslash, a blank or a control character
  kUserInfo,        // a user or password before the host, which every link would publish
  kEmptyHost,       // "https://@/": no host name
  kPort,            // a port that is no number from 1 to 65535
  kHostNoScheme,    // a path whose first part looks like a host name ("www.box.example/")
};

// True for the faults of the address's host part (AuthorityFault), which a
// run names as well.
bool IsAuthorityFault(WeblinkAddressFault fault);

// An address with a scheme (a letter, then letters, digits, '+', '-' or '.',
// then ':' before any '/', '?' or '#') must be http, https or ftp in any
// case, followed by "//" and a host, with no user information and a port
// from 1 to 65535 if any; any other address is a path on the board's own
// host, but for one whose first part looks like a host name (two or more
// labels of letters, digits and '-', the last of two letters or more:
// "www.box.example/dateien/"), which was meant with a scheme.
WeblinkAddressFault FindWeblinkAddressFault(std::string_view address);

// The fault in words, for the check of a configuration.
std::string_view WeblinkAddressFaultText(WeblinkAddressFault fault);

// True when `address` is a scheme address whose host runs to its end, so
// that whatever follows it would lengthen the host.
bool HostRunsToEnd(std::string_view address);

}  // namespace velkor
