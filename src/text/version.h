#pragma once

#include <string>
#include <string_view>

namespace velkor {

inline constexpr double kVersionNumber = 1.03;
inline constexpr std::string_view kCreditText = "Freeware (C) 2026 - die Velkor-Autoren";

// The version as the banners, the pages and the catalogue show it ("%1.2f": 1.03).
std::string VersionText();

}  // namespace velkor
