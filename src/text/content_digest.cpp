/*
 * Runs everything added through one XXH3 state and gives the 128-bit result as bytes or hex text.
 */
#include "text/content_digest.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace velkor {

struct ContentDigest::State {
  XXH3_state_t xxh;
};

ContentDigest::ContentDigest() : state_(std::make_unique<State>()) { XXH3_128bits_reset(&state_->xxh); }

// Defined here because unique_ptr can only delete State where the type is complete.
ContentDigest::~ContentDigest() = default;

void ContentDigest::Add(std::string_view bytes) {
  XXH3_128bits_update(&state_->xxh, bytes.data(), bytes.size());
}

void ContentDigest::AddNumber(std::uint64_t number) {
  unsigned char bytes[8];
  // Lowest byte first, whatever the machine's own order: 258 goes in as 2, 1 and six zeros.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(number >> (8 * i));
  XXH3_128bits_update(&state_->xxh, bytes, sizeof bytes);
}

DigestValue ContentDigest::Value() const {
  const XXH128_hash_t hash = XXH3_128bits_digest(&state_->xxh);
  XXH128_canonical_t canonical;
  // The canonical form is big-endian; the hash's raw 64-bit halves would differ in byte order
  // between machines.
  XXH128_canonicalFromHash(&canonical, hash);
  DigestValue value;
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = canonical.digest[i];
  return value;
}

std::string DigestHex(const DigestValue& value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : value) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

}  // namespace velkor
