#include "output/site/site_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(SiteAddress, ValuesAndTheirFaults) {
  struct Case {
    std::string value;
    SiteAddressFault fault;
    std::string folder;  // when there is no fault
    std::string origin;
  };
  const std::vector<Case> cases = {
      {"https://box.example/dateien/", SiteAddressFault::kNone, "https://box.example/dateien/",
       "https://box.example"},
      {"https://box.example/dateien", SiteAddressFault::kNone, "https://box.example/dateien/",
       "https://box.example"},
      {"http://box.example", SiteAddressFault::kNone, "http://box.example/", "http://box.example"},
      {"HTTPS://Box.Example:8080/~sysop/", SiteAddressFault::kNone,
       "HTTPS://Box.Example:8080/~sysop/", "HTTPS://Box.Example:8080"},
      {"https://box.example/d%C3%A4teien/", SiteAddressFault::kNone,
       "https://box.example/d%C3%A4teien/", "https://box.example"},
      {"", SiteAddressFault::kNotHttp, "", ""},
      {"/dateien/", SiteAddressFault::kNotHttp, "", ""},
      {"box.example/dateien/", SiteAddressFault::kNotHttp, "", ""},
      {"ftp://box.example/", SiteAddressFault::kNotHttp, "", ""},
      {"javascript:alert(1)//", SiteAddressFault::kNotHttp, "", ""},
      {"httpx://box.example/", SiteAddressFault::kNotHttp, "", ""},
      {"https:box.example/", SiteAddressFault::kNoHost, "", ""},
      {"https://", SiteAddressFault::kNoHost, "", ""},
      {"https:///dateien/", SiteAddressFault::kNoHost, "", ""},
      {"https://?x", SiteAddressFault::kNoHost, "", ""},
      {"https://box.example/da teien/", SiteAddressFault::kCharacter, "", ""},
      {"https://box.example/\"x/", SiteAddressFault::kCharacter, "", ""},
      {"https://box.example/<x>/", SiteAddressFault::kCharacter, "", ""},
      {"https://box.example\\dateien\\", SiteAddressFault::kCharacter, "", ""},
      {"https://box.example/d\xC3\xA4teien/", SiteAddressFault::kCharacter, "", ""},
      {"https://box.example/\x01/", SiteAddressFault::kCharacter, "", ""},
      {"https://box.example/dateien/?seite=1", SiteAddressFault::kQuery, "", ""},
      {"https://box.example/dateien/#neu", SiteAddressFault::kQuery, "", ""},
      // The feed would publish a password; no host; a port that is none.
      {"https://sysop:geheim@box.example/dateien/", SiteAddressFault::kUserInfo, "", ""},
      {"https://sysop@box.example/dateien/", SiteAddressFault::kUserInfo, "", ""},
      {"https://sysop:geheim@box.example/dateien/?x", SiteAddressFault::kUserInfo, "", ""},
      {"https://@/", SiteAddressFault::kEmptyHost, "", ""},
      {"https://:443/dateien/", SiteAddressFault::kEmptyHost, "", ""},
      {"https://box.example:99999999/", SiteAddressFault::kPort, "", ""},
      {"https://box.example:0/", SiteAddressFault::kPort, "", ""},
      {"https://box.example:/dateien/", SiteAddressFault::kNone, "https://box.example:/dateien/",
       "https://box.example:"},
      {"https://[2001:db8::1]:8443/", SiteAddressFault::kNone, "https://[2001:db8::1]:8443/",
       "https://[2001:db8::1]:8443"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FindSiteAddressFault(c.value), c.fault);
    EXPECT_EQ(SiteAddressFaultText(c.fault).empty(), c.fault == SiteAddressFault::kNone);
    const std::optional<SiteAddress> address = ParseSiteAddress(c.value);
    ASSERT_EQ(address.has_value(), c.fault == SiteAddressFault::kNone);
    if (!address) continue;
    EXPECT_EQ(address->folder, c.folder);
    EXPECT_EQ(address->origin, c.origin);
  }
}

TEST(SiteAddress, ReferencesResolvedAgainstTheFolder) {
  const SiteAddress site = *ParseSiteAddress("https://box.example/bbs/dateien/");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://cdn.example/x/A.ZIP", "https://cdn.example/x/A.ZIP"},
      {"ftp://ftp.example/pub/A.ZIP", "ftp://ftp.example/pub/A.ZIP"},
      {"//other.example/A.ZIP", "https://other.example/A.ZIP"},
      {"/files/UPLOAD/A.ZIP", "https://box.example/files/UPLOAD/A.ZIP"},
      {"/", "https://box.example/"},
      {"upload.html", "https://box.example/bbs/dateien/upload.html"},
      {"upload/A.ZIP", "https://box.example/bbs/dateien/upload/A.ZIP"},
      {"../files/A.ZIP", "https://box.example/bbs/files/A.ZIP"},
      {"../../../../A.ZIP", "https://box.example/A.ZIP"},
      {"./a/./b/../A.ZIP", "https://box.example/bbs/dateien/a/A.ZIP"},
      {"/x/..", "https://box.example/"},
      {"/x/.", "https://box.example/x/"},
      {"a//b/A.ZIP", "https://box.example/bbs/dateien/a//b/A.ZIP"},
      {"", "https://box.example/bbs/dateien/"},
      {"x/A.ZIP?v=1#neu", "https://box.example/bbs/dateien/x/A.ZIP?v=1#neu"},
      {"../?a=../b", "https://box.example/bbs/?a=../b"},
  };
  for (const auto& [reference, resolved] : cases) {
    EXPECT_EQ(ResolveAgainst(site, reference), resolved) << reference;
  }
}

}  // namespace
}  // namespace velkor
