#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

// File numbers in the lists of the search's index, written as text in a
// JSON string: each number (the first of a list in full, each later one as
// its distance from the one before) in characters of five bits each, the
// lowest first, from the 64 characters "0-9A-Za-z-_"; the 32 characters
// from 'W' on say that more of the number follows. Distances below 32 take
// one character, below 1024 two.
inline constexpr std::string_view kIdCodeCharacters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

void AppendIdCode(std::string& out, std::uint64_t number);

// The same into `out`, which has room for kLongestIdCode characters; gives
// how many it took.
inline constexpr std::size_t kLongestIdCode = 13;
inline std::size_t PutIdCode(char* out, std::uint64_t number) {
  std::size_t size = 0;
  while (number >= 32) {
    out[size++] = kIdCodeCharacters[32 + (number & 31)];
    number >>= 5;
  }
  out[size++] = kIdCodeCharacters[number];
  return size;
}

// Reads one number from the front of `code`; false when it is not one.
bool ReadIdCode(std::string_view& code, std::uint64_t& number);

}  // namespace velkor
