#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// A set of names, each kept once in one block of bytes, in the order they
// were added, with a few bits of its own for the caller: a set of tens of
// thousands of file names takes little more than their bytes.
class NameSet {
 public:
  NameSet() = default;
  NameSet(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) Insert(name);
  }

  // Adds the name unless it is there; gives its index and whether it was added.
  std::pair<std::uint32_t, bool> Insert(std::string_view name);

  std::optional<std::uint32_t> Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name).has_value(); }

  std::size_t Size() const { return ends_.size(); }
  bool Empty() const { return ends_.empty(); }
  std::string_view operator[](std::uint32_t index) const;

  // Gives back the room kept for names to come.
  void Shrink() {
    bytes_.shrink_to_fit();
    ends_.shrink_to_fit();
    flags_.shrink_to_fit();
  }

  std::uint8_t Flags(std::uint32_t index) const { return flags_[index]; }
  void SetFlags(std::uint32_t index, std::uint8_t flags) { flags_[index] |= flags; }

  // The names in the order they were added.
  class Iterator {
   public:
    Iterator(const NameSet* set, std::uint32_t at) : set_(set), at_(at) {}
    std::string_view operator*() const { return (*set_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    const NameSet* set_;
    std::uint32_t at_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, static_cast<std::uint32_t>(ends_.size())); }

 private:
  std::size_t SlotOf(std::string_view name) const;
  void Grow();

  std::string bytes_;
  std::vector<std::uint32_t> ends_;   // where each name's bytes end
  std::vector<std::uint8_t> flags_;
  std::vector<std::uint32_t> table_;  // index + 1, 0 for none; a power of two long
};

}  // namespace velkor
