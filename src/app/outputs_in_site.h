#pragma once

#include <optional>
#include <string>

namespace velkor {

// The address of the file at `path` from a page in `siteFolder`, when the
// file lies in that folder or below it (as the paths read, links not
// followed): its path from there, each part percent-encoded; nothing
// otherwise.
std::optional<std::string> AddressInSite(const std::string& siteFolder, const std::string& path);

}  // namespace velkor
