#include "text/plain_runs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace velkor {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of every byte of `word` that is zero. A borrow may mark a
// byte above a zero byte as well, never one below the lowest.
std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// The high bit of every byte that is not plain, and perhaps of a plain one
// above it; the lowest mark is always a byte that is not plain.
std::uint64_t StopBytes(std::uint64_t word, const PlainBytes& plain) {
  const std::uint64_t control = (word - kOnes * 0x20) & ~word & kHighBits;
  // A carry out of a byte comes only from 0xFF, which is marked itself.
  const std::uint64_t high = (word | (word + kOnes)) & kHighBits;
  std::uint64_t stops = control | high;
  for (const char escaped : plain.escaped) {
    stops |= ZeroBytes(word ^ (kOnes * static_cast<unsigned char>(escaped)));
  }
  return stops;
}

std::size_t RunInWords(const char* bytes, std::size_t size, const PlainBytes& plain) {
  static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
  std::size_t done = 0;
  while (done < size) {
    // The last piece is padded with NUL, which ends a run.
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + done, size - done < 8 ? size - done : 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    if (const std::uint64_t stops = StopBytes(word, plain)) {
      const std::size_t run = done + static_cast<std::size_t>(std::countr_zero(stops)) / 8;
      return run < size ? run : size;
    }
    done += 8;
  }
  return size;
}

// The high bits of a word's bytes as eight bits, byte k at bit k.
std::uint64_t GatheredHighBits(std::uint64_t highBits) {
  return ((highBits >> 7) * 0x0102040810204080ULL) >> 56;
}

// Clears the bits past the text's end, where the padding marked stops.
void ClearPastEnd(std::size_t size, std::vector<std::uint64_t>& stops) {
  if (size % 64 != 0) stops.back() &= (std::uint64_t{1} << (size % 64)) - 1;
}

void MarkInWords(std::string_view text, const PlainBytes& plain, std::vector<std::uint64_t>& stops) {
  const std::size_t size = text.size();
  stops.assign((size + 63) / 64, 0);
  for (std::size_t done = 0; done < size; done += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + done, size - done < 8 ? size - done : 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    stops[done / 64] |= GatheredHighBits(StopBytes(word, plain)) << (done % 64);
  }
  if (size > 0) ClearPastEnd(size, stops);
}

}  // namespace

void MarkStopsPortable(std::string_view text, const PlainBytes& plain,
                       std::vector<std::uint64_t>& stops) {
  MarkInWords(text, plain, stops);
}

std::size_t PlainRunLengthPortable(std::string_view text, const PlainBytes& plain) {
  return RunInWords(text.data(), text.size(), plain);
}

#ifdef __SSE2__

std::size_t PlainRunLength(std::string_view text, const PlainBytes& plain) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  // Signed, the bytes from 0x80 up are below 0x20 too.
  const __m128i space = _mm_set1_epi8(0x20);
  const __m128i del = _mm_set1_epi8(0x7F);
  __m128i escaped[6];
  for (std::size_t i = 0; i < 6; ++i) escaped[i] = _mm_set1_epi8(plain.escaped[i]);
  std::size_t done = 0;
  while (done < size) {
    __m128i chunk;
    if (size - done >= 16) {
      chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + done));
    } else {
      alignas(16) char last[16] = {};
      std::memcpy(last, bytes + done, size - done);
      chunk = _mm_load_si128(reinterpret_cast<const __m128i*>(last));
    }
    __m128i stops = _mm_or_si128(_mm_cmplt_epi8(chunk, space), _mm_cmpeq_epi8(chunk, del));
    for (const __m128i& byte : escaped) stops = _mm_or_si128(stops, _mm_cmpeq_epi8(chunk, byte));
    if (const int mask = _mm_movemask_epi8(stops)) {
      const std::size_t run = done + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
      return run < size ? run : size;
    }
    done += 16;
  }
  return size;
}

namespace {

// With the first `Count` escaped bytes in use; the slots after them hold NUL.
template <std::size_t Count>
void MarkStopsOf(std::string_view text, const PlainBytes& plain, std::vector<std::uint64_t>& stops) {
  const std::size_t size = text.size();
  stops.resize((size + 63) / 64);
  // One more than each byte: 0x7F and everything from 0x80 up turn
  // negative, 0xFF wraps to 0, so that with the controls all stops but the
  // escaped bytes are below 0x21, signed.
  const __m128i one = _mm_set1_epi8(1);
  const __m128i limit = _mm_set1_epi8(0x21);
  __m128i escaped[Count > 0 ? Count : 1];
  for (std::size_t i = 0; i < Count; ++i) escaped[i] = _mm_set1_epi8(plain.escaped[i]);
  const auto marksOf = [&](const char* at) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i marks = _mm_cmplt_epi8(_mm_add_epi8(chunk, one), limit);
    for (std::size_t i = 0; i < Count; ++i) marks = _mm_or_si128(marks, _mm_cmpeq_epi8(chunk, escaped[i]));
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(marks)));
  };
  std::uint64_t word = 0;
  std::size_t done = 0;
  for (; done + 16 <= size; done += 16) {
    word |= marksOf(text.data() + done) << (done % 64);
    if (done % 64 == 48) {
      stops[done / 64] = word;
      word = 0;
    }
  }
  if (done < size) {
    const std::size_t left = size - done;
    std::uint64_t marks = 0;
    if (size >= 16) {
      // The last sixteen bytes of the text, of which the first were seen.
      marks = marksOf(text.data() + size - 16) >> (16 - left);
    } else {
      // A short text, such as a name, padded to a block.
      alignas(16) char block[16] = {};
      std::memcpy(block, text.data(), size);
      marks = marksOf(block) & ((std::uint64_t{1} << size) - 1);
    }
    word |= marks << (done % 64);
  }
  if (size % 64 != 0) stops[size / 64] = word;
}

}  // namespace

void MarkStops(std::string_view text, const PlainBytes& plain, std::vector<std::uint64_t>& stops) {
  // The escaped bytes in use come first; a NUL after them stops anyway.
  std::size_t count = 0;
  while (count < plain.escaped.size() && plain.escaped[count] != '\0') ++count;
  const bool packed = std::all_of(plain.escaped.begin() + static_cast<std::ptrdiff_t>(count),
                                  plain.escaped.end(), [](char c) { return c == '\0'; });
  switch (packed ? count : plain.escaped.size()) {
    case 0: return MarkStopsOf<0>(text, plain, stops);
    case 1: return MarkStopsOf<1>(text, plain, stops);
    case 2: return MarkStopsOf<2>(text, plain, stops);
    case 3: return MarkStopsOf<3>(text, plain, stops);
    case 4: return MarkStopsOf<4>(text, plain, stops);
    case 5: return MarkStopsOf<5>(text, plain, stops);
    default: return MarkStopsOf<6>(text, plain, stops);
  }
}

#else

std::size_t PlainRunLength(std::string_view text, const PlainBytes& plain) {
  return RunInWords(text.data(), text.size(), plain);
}

void MarkStops(std::string_view text, const PlainBytes& plain, std::vector<std::uint64_t>& stops) {
  MarkInWords(text, plain, stops);
}

#endif

}  // namespace velkor
