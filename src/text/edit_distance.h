#pragma once

#include <cstddef>
#include <string_view>

namespace velkor {

// The number of single-character edits, letters compared without regard to
// case, that turn one word into the other.
std::size_t EditDistanceNoCase(std::string_view a, std::string_view b);

}  // namespace velkor
