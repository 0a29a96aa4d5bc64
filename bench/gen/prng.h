#pragma once

#include <cstdint>

namespace velkor::bench {

// A small, fast, fully deterministic generator (64-bit state, splitmix
// style). The same seed gives the same board on every machine.
struct Prng {
  std::uint64_t state = 0;
};

inline std::uint64_t NextRandom(Prng& prng) {
  std::uint64_t z = (prng.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A value from 0 to bound - 1 (bound > 0).
inline std::uint32_t RandomBelow(Prng& prng, std::uint32_t bound) {
  return static_cast<std::uint32_t>(((NextRandom(prng) >> 32) * bound) >> 32);
}

// A value from low to high, both included.
inline std::uint32_t RandomBetween(Prng& prng, std::uint32_t low, std::uint32_t high) {
  return low + RandomBelow(prng, high - low + 1);
}

}  // namespace velkor::bench
