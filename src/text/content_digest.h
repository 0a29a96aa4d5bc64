#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velkor {

// A 128-bit digest of a stream of bytes (xxHash's XXH3): the same bytes give
// the same digest on every machine and in every run. It tells whether what
// made a night's outputs is what made the last night's; it is no defence
// against someone who crafts bytes to match, and needs none: who can write
// the board can change the lists anyway.
using DigestValue = std::array<std::uint8_t, 16>;

class ContentDigest {
 public:
  ContentDigest();
  ~ContentDigest();
  ContentDigest(const ContentDigest&) = delete;
  ContentDigest& operator=(const ContentDigest&) = delete;

  void Add(std::string_view bytes);
  // A number, as its eight bytes: so that fields never run into each other,
  // a text goes in with its length before it (AddText).
  void AddNumber(std::uint64_t number);
  void AddText(std::string_view text) {
    AddNumber(text.size());
    Add(text);
  }

  // The digest of everything added so far; adding may go on.
  DigestValue Value() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// 32 lowercase hexadecimal digits.
std::string DigestHex(const DigestValue& value);

}  // namespace velkor
