#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/key_hash.h"

namespace velkor {

// The shards of the search's index end where their content says, not where
// they happen to fill up: whether a shard ends after an item depends on the
// item alone (its key and its size), so that a change of one item moves the
// ends of the shards around it and no others, and a night that changes a
// few files replaces a few shards. A shard ends early too when the next
// item would not fit.

// True when a shard ends after the item: the more of `targetBytes` the item
// takes, the likelier, so that shards hold about `targetBytes` each.
bool EndsShard(std::uint64_t keyHash, std::size_t itemBytes, std::size_t targetBytes);

}  // namespace velkor
