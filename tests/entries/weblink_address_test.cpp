#include "entries/weblink_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(WeblinkAddress, Faults) {
  using Fault = WeblinkAddressFault;
  struct Case {
    std::string address;
    Fault fault;
  };
  const std::vector<Case> cases = {
      {"https://box.example/dateien/", Fault::kNone},
      {"http://box.example", Fault::kNone},
      {"HTTPS://Box.Example/", Fault::kNone},
      {"ftp://ftp.box.example/pub/", Fault::kNone},
      {"https://box.example:8080/d/", Fault::kNone},
      {"https://box.example:/d/", Fault::kNone},      // the scheme's own port
      {"https://[::1]:65535/d/", Fault::kNone},
      // Paths on the board's own host.
      {"/dateien/", Fault::kNone},
      {"/", Fault::kNone},
      {"dateien/", Fault::kNone},
      {"./a:b/", Fault::kNone},         // no scheme: it starts with a dot
      {"1http://x/", Fault::kNone},     // no scheme: it starts with a digit
      {"a/b:c", Fault::kNone},          // the ':' comes after a '/'
      {"?datei=", Fault::kNone},
      {"upload.d/", Fault::kNone},       // a one-letter last label is no top-level domain
      {"./files.old/", Fault::kNone},
      {"v1.2/", Fault::kNone},
      {"localhost/dl/", Fault::kNone},
      // A host name without a scheme, which would be read as a path here.
      {"www.mailbox.example/upload/", Fault::kHostNoScheme},
      {"mailbox.example/", Fault::kHostNoScheme},
      {"box.example", Fault::kHostNoScheme},
      {"files.old/", Fault::kHostNoScheme},  // as a path: ./files.old/
      // Other schemes.
      {"javascript:alert(1)//", Fault::kScheme},
      {"JavaScript:alert(1)", Fault::kScheme},
      {"data:text/html,<script>x</script>", Fault::kScheme},
      {"vbscript:x", Fault::kScheme},
      {"file:///etc/", Fault::kScheme},
      {"mailto:sysop@box.example", Fault::kScheme},
      {"https+x://box.example/", Fault::kScheme},
      {"a.b-c+d:x", Fault::kScheme},
      // No host after the scheme.
      {"https:box.example/", Fault::kNoHost},
      {"https:/box.example/", Fault::kNoHost},
      {"https://", Fault::kNoHost},
      {"https:///x/", Fault::kNoHost},
      {"http://?x", Fault::kNoHost},
      {"ftp://#x", Fault::kNoHost},
      // A path that names another host.
      {"//evil.example/", Fault::kOtherHost},
      {"///evil.example/", Fault::kOtherHost},
      // A user or password, which every link would publish; no host; a
      // port that is none.
      {"https://user@box.example:8080/d/", Fault::kUserInfo},
      {"https://sysop:geheim@box.example/dateien/", Fault::kUserInfo},
      {"ftp://anonymous:@ftp.box.example/", Fault::kUserInfo},
      {"https://@box.example/", Fault::kUserInfo},
      {"http://a@b@box.example/", Fault::kUserInfo},
      {"https://@/", Fault::kEmptyHost},
      {"https://sysop:geheim@/", Fault::kEmptyHost},
      {"https://:8080/", Fault::kEmptyHost},
      {"https://[]/", Fault::kEmptyHost},
      {"https://box.example:99999999/", Fault::kPort},
      {"https://box.example:65536/", Fault::kPort},
      {"https://box.example:0/", Fault::kPort},
      {"https://box.example:8o/", Fault::kPort},
      {"https://box.example:-1/", Fault::kPort},
      {"https://[::1]:70000/", Fault::kPort},
      // Characters a browser drops or reads as a slash.
      {"https://box.example\\evil/", Fault::kCharacter},
      {"\\\\evil.example\\", Fault::kCharacter},
      {"https://box.example/a b/", Fault::kCharacter},
      {"java\tscript:x", Fault::kCharacter},
      {std::string("/d\x00/", 4), Fault::kCharacter},
      {"/d\x7F/", Fault::kCharacter},
      {"/d\n/", Fault::kCharacter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindWeblinkAddressFault(c.address), c.fault) << c.address;
  }
}

TEST(WeblinkAddress, EveryFaultHasItsText) {
  EXPECT_EQ(WeblinkAddressFaultText(WeblinkAddressFault::kNone), "");
  for (const WeblinkAddressFault fault :
       {WeblinkAddressFault::kScheme, WeblinkAddressFault::kNoHost,
        WeblinkAddressFault::kOtherHost, WeblinkAddressFault::kCharacter,
        WeblinkAddressFault::kUserInfo, WeblinkAddressFault::kEmptyHost,
        WeblinkAddressFault::kPort, WeblinkAddressFault::kHostNoScheme}) {
    const std::string_view text = WeblinkAddressFaultText(fault);
    EXPECT_NE(text, "");
    for (const char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << text;
  }
}

TEST(WeblinkAddress, HostThatRunsToTheEnd) {
  EXPECT_TRUE(HostRunsToEnd("https://box.example"));
  EXPECT_TRUE(HostRunsToEnd("HTTP://box.example:8080"));
  EXPECT_FALSE(HostRunsToEnd("https://box.example/"));
  EXPECT_FALSE(HostRunsToEnd("https://box.example?x"));
  EXPECT_FALSE(HostRunsToEnd("/dateien"));
  EXPECT_FALSE(HostRunsToEnd("dateien"));
}

}  // namespace
}  // namespace velkor
