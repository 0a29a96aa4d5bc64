#include "entries/address_authority.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(AddressAuthority, Faults) {
  struct Case {
    std::string authority;
    AuthorityFault fault;
  };
  const std::vector<Case> cases = {
      {"box.example", AuthorityFault::kNone},
      {"box.example:8080", AuthorityFault::kNone},
      {"box.example:", AuthorityFault::kNone},
      {"box.example:00080", AuthorityFault::kNone},
      {"[::1]", AuthorityFault::kNone},
      {"[::1]:1", AuthorityFault::kNone},
      {"user@box.example", AuthorityFault::kUserInfo},
      {"user:pass@box.example:8080", AuthorityFault::kUserInfo},
      {"@box.example", AuthorityFault::kUserInfo},
      {"", AuthorityFault::kEmptyHost},
      {"@", AuthorityFault::kEmptyHost},
      {"user:pass@", AuthorityFault::kEmptyHost},
      {":80", AuthorityFault::kEmptyHost},
      {"[]:80", AuthorityFault::kEmptyHost},
      {"box.example:0", AuthorityFault::kPort},
      {"box.example:65536", AuthorityFault::kPort},
      {"box.example:99999999999999999999", AuthorityFault::kPort},
      {"box.example:http", AuthorityFault::kPort},
      {"box.example:+80", AuthorityFault::kPort},
      {"[::1]:0", AuthorityFault::kPort},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindAuthorityFault(c.authority), c.fault) << c.authority;
  }
}

TEST(AddressAuthority, AuthorityOfAnAddress) {
  EXPECT_EQ(AuthorityOf("https://u:p@box.example:8080/d/?x#y"), "u:p@box.example:8080");
  EXPECT_EQ(AuthorityOf("https://box.example?x"), "box.example");
  EXPECT_EQ(AuthorityOf("https://box.example#x"), "box.example");
  EXPECT_EQ(AuthorityOf("https://"), "");
  EXPECT_EQ(AuthorityOf("/dateien/"), "");
}

// Messages show an address without its user information, wherever it
// stands in a value.
TEST(AddressAuthority, UserInformationIsNeverShown) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"https://sysop:geheim@box.example/dateien/", "https://***@box.example/dateien/"},
      {"https://sysop@box.example/", "https://***@box.example/"},
      {"https://a@b@box.example/", "https://***@box.example/"},
      {"https://sysop:geheim@/", "https://***@/"},
      {"D:\\FILES\\ ftp://u:p@ftp.example/pub/", "D:\\FILES\\ ftp://***@ftp.example/pub/"},
      {"D:\\FILES\\ftp://u:p@ftp.example/", "D:\\FILES\\ftp://***@ftp.example/"},
      {"https://box.example/a@b/", "https://box.example/a@b/"},
      {"https://box.example/?mail=a@b", "https://box.example/?mail=a@b"},
      {"/dateien/", "/dateien/"},
      {"://u@x/", "://u@x/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutUserInfo(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace velkor
