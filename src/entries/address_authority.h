#pragma once

#include <string>
#include <string_view>

namespace velkor {

// What is wrong with the part of an address between "//" and the path
// ("user:password@host:port"), which the site's address and the Weblink
// addresses share. Such an address gives no feed and no links.
enum class AuthorityFault {
  kNone,
  kUserInfo,   // a user, perhaps with a password, before an '@': published with every link
  kEmptyHost,  // no host name ("https://@/", "https://:8080/")
  kPort,       // a port that is no number from 1 to 65535
};

// The fault of `authority`, the text after "//" up to the first '/', '?'
// or '#'. The host is what follows the last '@'; its port follows the last
// ':' (outside the brackets of an IPv6 address) and may be empty.
AuthorityFault FindAuthorityFault(std::string_view authority);

// The authority of an address "scheme://authority/...", or nothing when
// the address has no "//" after its scheme.
std::string_view AuthorityOf(std::string_view address);

// `text` with the user information of every address in it ("scheme://"
// followed by an authority) put as "***": for messages, which never show a
// password.
std::string WithoutUserInfo(std::string_view text);

}  // namespace velkor
