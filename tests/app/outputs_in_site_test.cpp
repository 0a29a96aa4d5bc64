// Which outputs of the run lie in the site's folder, and their address there.
#include "app/outputs_in_site.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velkor {
namespace {

TEST(AddressInSite, AFileInTheSitesFolderOrBelowIt) {
  // The path is normalised before it is compared: site/./a/../KATALOG.JSON becomes KATALOG.JSON,
  // and site/../FILES.TXT falls outside. Whole path parts count, so site2 is not in site. The
  // address is percent-encoded, and the folder itself has none.
  const struct {
    std::string folder;
    std::string path;
    std::optional<std::string> address;
  } cases[] = {
      {"site", "site/FILES.TXT", "FILES.TXT"},
      {"/srv/www/site/", "/srv/www/site/listen/NEUE.TXT", "listen/NEUE.TXT"},
      {"site", "site/./a/../KATALOG.JSON", "KATALOG.JSON"},
      {"site", "site/Liste mit #.txt", "Liste%20mit%20%23.txt"},
      {"site", "FILES.TXT", std::nullopt},
      {"site", "site2/FILES.TXT", std::nullopt},
      {"site", "site/../FILES.TXT", std::nullopt},
      {"site", "site", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddressInSite(c.folder, c.path), c.address) << c.folder << " " << c.path;
  }
}

}  // namespace
}  // namespace velkor
