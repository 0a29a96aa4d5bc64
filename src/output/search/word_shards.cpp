/*
 * Packs word entries and the records they show into JSON shards. For each word the caller asks Fit
 * how many hits can be shown, then passes that number to Add; Fit may write the current shard
 * first, so the two calls belong together. Entries and records grow in two separate buffers that
 * Flush joins into one object, writes and lists in the directory. Failures are gathered in failed_
 * while the work goes on, and Finish reports them.
 */
#include "output/search/word_shards.h"

#include <algorithm>

#include "output/search/content_cuts.h"
#include "output/search/search_files.h"
#include "text/json_writer.h"

namespace velkor {

namespace {

constexpr std::size_t kCacheSlots = 256;
// {"e":[ ],"r":[ ]}
constexpr std::size_t kShardFrame = 14;

// The most an entry's JSON takes besides its record indexes: the word with
// every byte escaped, its brackets, two numbers and a posting shard's name
// and word, with their commas.
std::size_t EntryBound(std::string_view word) { return word.size() * 6 * 2 + 2 + 2 * 21 + 20; }

}  // namespace

WordShards::WordShards(SiteFiles& files, ShardNames& names, SpillFile& records,
                       KeyDirectory& directory)
    : files_(files),
      names_(names),
      records_(records),
      directory_(directory),
      entryWriter_(entries_),
      recordWriter_(recordList_),
      cache_(kCacheSlots) {
  entryWriter_.StartArray();
  recordWriter_.StartArray();
}

std::size_t WordShards::Size() const {
  return kShardFrame + entries_.GetSize() + recordList_.GetSize();
}

std::size_t WordShards::Fit(std::string_view word, const std::vector<Hit>& hits) {
  if (!empty_ && ends_) Flush();
  // Reckons with upper bounds and stops at the first hit that does not fit, so the result is
  // always a beginning of `hits`. A record already in this shard costs only its index; in a fresh
  // shard none is known.
  const auto room = [&](std::size_t used, bool fresh) {
    std::size_t shown = 0;
    used += EntryBound(word);
    for (const Hit& hit : hits) {
      const bool known = !fresh && inShard_.count(hit.file) != 0;
      const std::size_t more = 7 + (known ? 0 : hit.ref.length + 1);
      if (used + more > kLargestShard) break;
      used += more;
      ++shown;
    }
    return shown;
  };
  if (empty_) return room(kShardFrame, true);
  const std::size_t here = room(Size(), false);
  // An entry that cannot show everything here moves to a new shard, even if that cannot hold all
  // of its hits either.
  if (here == hits.size()) return here;
  Flush();
  return room(kShardFrame, true);
}

const std::string& WordShards::RecordOf(const Hit& hit) {
  // Each file has one possible place: files 5 and 261 share place 5 and push each other out. The
  // reference given back holds until the next call.
  CachedRecord& slot = cache_[hit.file % kCacheSlots];
  if (slot.file != hit.file) {
    if (!records_.Read(hit.ref.offset, hit.ref.length, slot.bytes)) {
      failed_ = true;
      // Keeps the shard valid JSON; the failure shows in Finish.
      slot.bytes = "null";
    }
    slot.file = hit.file;
  }
  return slot.bytes;
}

void WordShards::Add(std::string_view word, std::uint32_t fileCount, const std::vector<Hit>& hits,
                     std::size_t shown, const ListPlace* list) {
  if (empty_) {
    firstWord_.assign(word);
    name_ = names_.Name('w', word);
    empty_ = false;
  }
  const std::size_t before = entries_.GetSize();
  entryWriter_.StartArray();
  entryWriter_.String(word.data(), static_cast<rapidjson::SizeType>(word.size()));
  entryWriter_.Uint(fileCount);
  entryWriter_.StartArray();
  // Where the entry ends its shard, its records count as the entry's, kept
  // there or not, so that the shard's start does not decide it.
  std::size_t recordBytes = 0;
  for (std::size_t i = 0; i < shown; ++i) {
    const Hit& hit = hits[i];
    recordBytes += hit.ref.length + 1;
    // The size is taken before the insertion, so the first record gets 0, the next 1, matching
    // their places in the shard's record list.
    auto [at, added] = inShard_.try_emplace(hit.file, static_cast<std::uint32_t>(inShard_.size()));
    if (added) {
      const std::string& record = RecordOf(hit);
      recordWriter_.RawValue(record.data(), record.size(), rapidjson::kArrayType);
    }
    entryWriter_.Uint(at->second);
  }
  entryWriter_.EndArray();
  if (list != nullptr) {
    entryWriter_.String(list->shard.data(), static_cast<rapidjson::SizeType>(list->shard.size()));
    if (list->word != word) {
      entryWriter_.String(list->word.data(), static_cast<rapidjson::SizeType>(list->word.size()));
    }
  }
  entryWriter_.EndArray();
  // Only noted here; the next Fit writes the shard.
  ends_ = EndsShard(KeyHash(word), entries_.GetSize() - before + recordBytes, kShardTarget);
}

void WordShards::Flush() {
  if (empty_) return;
  entryWriter_.EndArray();
  recordWriter_.EndArray();
  rapidjson::StringBuffer shard;
  rapidjson::Writer<rapidjson::StringBuffer> writer(shard);
  writer.StartObject();
  writer.Key("e");
  writer.RawValue(entries_.GetString(), entries_.GetSize(), rapidjson::kArrayType);
  writer.Key("r");
  writer.RawValue(recordList_.GetString(), recordList_.GetSize(), rapidjson::kArrayType);
  writer.EndObject();
  largest_ = std::max<std::uint64_t>(largest_, shard.GetSize());
  if (!WriteSearchFile(files_, SearchShardName('w', name_), std::string_view(shard.GetString(), shard.GetSize()))) {
    failed_ = true;
  }
  directory_.AddShard(JsonQuoted(firstWord_), firstWord_, name_);
  ++shards_;
  empty_ = true;
  ends_ = false;
  // Indexes count within one shard, so the next one must start with none known.
  inShard_.clear();
  entries_.Clear();
  // The closed array ended the writer's document; it must be reset before it can begin another.
  entryWriter_.Reset(entries_);
  entryWriter_.StartArray();
  recordList_.Clear();
  recordWriter_.Reset(recordList_);
  recordWriter_.StartArray();
}

bool WordShards::Finish() {
  Flush();
  return !failed_;
}

}  // namespace velkor
