#pragma once

#include <string_view>

namespace velkor {

// The one inline stylesheet of every page, and its hash for the pages'
// Content-Security-Policy, which allows no other style and nothing else.
extern const std::string_view kSiteStylesheet;
extern const std::string_view kSiteStyleHash;

}  // namespace velkor
