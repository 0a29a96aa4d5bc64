#include "text/name_set.h"

#include "text/key_hash.h"

namespace velkor {

namespace {

std::size_t HashName(std::string_view name) {
  const std::uint64_t hash = KeyHash(name);
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace

std::string_view NameSet::operator[](std::uint32_t index) const {
  const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(bytes_.data() + begin, ends_[index] - begin);
}

// The slot that holds the name, or the empty one where it would go.
std::size_t NameSet::SlotOf(std::string_view name) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t at = HashName(name) & mask;; at = (at + 1) & mask) {
    const std::uint32_t entry = table_[at];
    if (entry == 0 || (*this)[entry - 1] == name) return at;
  }
}

void NameSet::Grow() {
  std::vector<std::uint32_t> old = std::move(table_);
  table_.assign(old.empty() ? 64 : old.size() * 2, 0);
  for (const std::uint32_t entry : old) {
    if (entry != 0) table_[SlotOf((*this)[entry - 1])] = entry;
  }
}

std::pair<std::uint32_t, bool> NameSet::Insert(std::string_view name) {
  if ((ends_.size() + 1) * 2 > table_.size()) Grow();
  const std::size_t slot = SlotOf(name);
  if (table_[slot] != 0) return {table_[slot] - 1, false};
  bytes_.append(name);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  flags_.push_back(0);
  table_[slot] = static_cast<std::uint32_t>(ends_.size());
  return {static_cast<std::uint32_t>(ends_.size() - 1), true};
}

std::optional<std::uint32_t> NameSet::Find(std::string_view name) const {
  if (table_.empty()) return std::nullopt;
  const std::uint32_t entry = table_[SlotOf(name)];
  if (entry == 0) return std::nullopt;
  return entry - 1;
}

}  // namespace velkor
