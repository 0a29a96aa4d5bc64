#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gen/prng.h"

namespace velkor::bench {

inline constexpr std::size_t kShortestDescription = 20;
inline constexpr std::size_t kLongestDescription = 300;

// A description of exactly `length` bytes made of words separated by blanks,
// German words with some code page 437 umlauts among them.
void MakeDescription(Prng& prng, std::size_t length, std::string& out);

// A DOS-style file name, unique within its area through `serial`; now and
// then a longer name that overruns the name column.
void MakeFileName(Prng& prng, std::uint32_t serial, std::string& out);

// The name (at most 10 characters) and the description of area `index`.
std::string AreaName(std::uint32_t index);
std::string AreaDescription(std::uint32_t index);

}  // namespace velkor::bench
