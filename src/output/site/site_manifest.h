#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velkor {

// The list of the pages a run wrote, kept in the site's folder, so that the
// next run can remove the pages it no longer writes and nothing else.
inline constexpr std::string_view kManifestName = ".velkor-seiten";

// `name` in `folder`, as messages show it.
std::string SitePath(const std::string& folder, std::string_view name);

// The page names of the folder's manifest, one a line. A line that is not a
// name this program could have written as a page is ignored, and so is the
// whole manifest when it cannot be read.
std::unordered_set<std::string> ReadManifest(const std::string& folder);

// Removes each page of `previous` that is not among `written`. Only such
// names, and only plain files or links of that name, are ever removed.
void RemoveStalePages(const std::string& folder, const std::unordered_set<std::string>& previous,
                      const std::unordered_set<std::string>& written);

// Writes the manifest; false when it could not be written.
bool WriteManifest(const std::string& folder, const std::vector<std::string>& written);

}  // namespace velkor
