/*
 * Works out a file's address below the site's folder from the path texts alone, so neither needs
 * to exist.
 */
#include "app/outputs_in_site.h"

#include <filesystem>
#include <system_error>

#include "entries/weblink.h"

namespace velkor {

std::optional<std::string> AddressInSite(const std::string& siteFolder, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::absolute(siteFolder, error).lexically_normal();
  if (error) return std::nullopt;
  const fs::path file = fs::absolute(path, error).lexically_normal();
  // A path that ends in a slash names a folder and gets no address.
  if (error || !file.has_filename()) return std::nullopt;
  const fs::path relative = file.lexically_relative(folder);
  if (relative.empty() || relative == ".") return std::nullopt;
  std::string address;
  for (const fs::path& part : relative) {
    // A file outside the folder shows up as a leading "..": from /a/www to /a/L.TXT the relative
    // path is ../L.TXT.
    if (part == ".." || part == "." || part.empty()) return std::nullopt;
    if (!address.empty()) address.push_back('/');
    address.append(PercentEncodeSegment(part.string()));
  }
  return address;
}

}  // namespace velkor
