#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkor {

// The shards of the search's index end where their content says, not where
// they happen to fill up: whether a shard ends after an item depends on the
// item alone (its key and its size), so that a change of one item moves the
// ends of the shards around it and no others, and a night that changes a
// few files replaces a few shards. A shard ends early too when the next
// item would not fit.

// A hash of the key that is the same on every machine and in every run
// (64-bit FNV-1a).
std::uint64_t KeyHash(std::string_view key);

// The same, continued over more bytes: KeyHash(a + b) == MoreKeyHash(KeyHash(a), b).
std::uint64_t MoreKeyHash(std::uint64_t hash, std::string_view more);

// True when a shard ends after the item: the more of `targetBytes` the item
// takes, the likelier, so that shards hold about `targetBytes` each.
bool EndsShard(std::uint64_t keyHash, std::size_t itemBytes, std::size_t targetBytes);

}  // namespace velkor
