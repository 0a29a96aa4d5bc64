#pragma once

#include <cstdint>
#include <string_view>

namespace velkor {

// A hash of bytes that is the same on every machine and in every run
// (64-bit FNV-1a): for names and cuts that must not move from run to run,
// and for tables of names.
std::uint64_t KeyHash(std::string_view key);

// The same, continued over more bytes: KeyHash(a + b) == MoreKeyHash(KeyHash(a), b).
std::uint64_t MoreKeyHash(std::uint64_t hash, std::string_view more);

}  // namespace velkor
