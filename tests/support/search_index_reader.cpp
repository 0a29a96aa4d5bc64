/*
 * Looks up words and file records in an index split over JSON files, each opened on its first use
 * and then held in `loaded_`. A lookup starts at suche.json, goes down one directory file a level,
 * ends in one word shard and, for an entry of more than three fields, reads its file numbers from
 * the posting files. The searches on the way are binary and rely on the order CompareIndexWords
 * defines. A file that is missing or does not parse cuts the answer short and leaves a line in
 * `problems_`, so an empty answer alone does not tell "no such word" from a broken index.
 */
#include "support/search_index_reader.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace velkor::testing {

struct SearchIndexReader::Json {
  rapidjson::Document document;
};

// Bytes compare as unsigned, and of two words where one begins the other the longer comes first:
// "abc", "abd", "ab", "b". So the last word not after "ab" is "ab" itself or, without it, a word
// that begins with "ab" if there is one.
int CompareIndexWords(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? 1 : -1;
}

namespace {

// The last of `count` items whose word is not after `key`; -1 for none.
template <typename WordOf>
long LastNotAfter(rapidjson::SizeType count, const std::string& key, WordOf wordOf) {
  // Items before `lo` are known not to be after `key`, items from `hi` on are. With "abc", "abd",
  // "ab", "b" and the key "ab", `mid` is 2, then 3, both bounds end at 3 and the result is 2. A
  // count of 0 gives -1.
  long lo = 0;
  long hi = static_cast<long>(count);
  while (lo < hi) {
    const long mid = (lo + hi) / 2;
    if (CompareIndexWords(wordOf(static_cast<rapidjson::SizeType>(mid)), key) <= 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo - 1;
}

std::string Text(const rapidjson::Value& value) {
  return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

}  // namespace

const SearchIndexReader::Json* SearchIndexReader::Load(const std::string& name) {
  // A failed file is kept as a null pointer, so asking for it again reports no second problem.
  if (auto found = loaded_.find(name); found != loaded_.end()) return found->second.get();
  std::ifstream in(folder_ / name, std::ios::binary);
  if (!in) {
    problems_.push_back(name + " is missing");
    loaded_[name] = nullptr;
    return nullptr;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto json = std::make_shared<Json>();
  json->document.Parse(bytes.str().c_str(), bytes.str().size());
  if (json->document.HasParseError()) {
    problems_.push_back(name + " does not parse");
    loaded_[name] = nullptr;
    return nullptr;
  }
  // The document stays on the heap under its shared pointer, so pointers given out earlier hold
  // while the map grows.
  loaded_[name] = json;
  return json.get();
}

std::uint64_t SearchIndexReader::FileCount() {
  const Json* root = Load("suche.json");
  if (root == nullptr || !root->document.IsObject() || !root->document.HasMember("n")) return 0;
  return root->document["n"].GetUint64();
}

std::optional<SearchIndexReader::Found> SearchIndexReader::LookUp(const std::string& key) {
  const Json* root = Load("suche.json");
  if (root == nullptr) return std::nullopt;
  const rapidjson::Value& top = root->document;
  const rapidjson::Value* keys = &top["k"];
  std::uint64_t level = top["l"].GetUint64();
  const std::uint64_t fanOut = top["f"].GetUint64();
  std::uint64_t base = 0;
  long i = LastNotAfter(keys->Size(), key, [&](rapidjson::SizeType k) { return Text((*keys)[k]); });
  // Files of a level are numbered across all their parents, `fanOut` to a parent. With two levels
  // and a fan-out of 100, root key 3 leads to suche.d.2.3.json, key 5 there to suche.d.1.305.json,
  // and key 7 there to suche.w.30507.json. With no levels the root's keys stand for the word
  // shards themselves.
  for (; level > 0; --level) {
    if (i < 0) return std::nullopt;
    const std::uint64_t file = base + static_cast<std::uint64_t>(i);
    const Json* directory =
        Load("suche.d." + std::to_string(level) + "." + std::to_string(file) + ".json");
    if (directory == nullptr) return std::nullopt;
    keys = &directory->document;
    base = file * fanOut;
    i = LastNotAfter(keys->Size(), key, [&](rapidjson::SizeType k) { return Text((*keys)[k]); });
  }
  if (i < 0) return std::nullopt;
  const Json* shard = Load("suche.w." + std::to_string(base + static_cast<std::uint64_t>(i)) + ".json");
  if (shard == nullptr) return std::nullopt;
  const rapidjson::Value& entries = shard->document["e"];
  const rapidjson::Value& records = shard->document["r"];
  const long j = LastNotAfter(entries.Size(), key,
                              [&](rapidjson::SizeType k) { return Text(entries[k][0]); });
  if (j < 0) return std::nullopt;
  const rapidjson::Value& entry = entries[static_cast<rapidjson::SizeType>(j)];
  // The search gives the nearest entry even when no word begins with `key`, so the beginning is
  // tested here.
  if (!Text(entry[0]).starts_with(key)) return std::nullopt;
  Found found;
  found.count = entry[1].GetUint64();
  for (const rapidjson::Value& index : entry[2].GetArray()) {
    const rapidjson::Value& record = records[index.GetUint()];
    found.shownNames.push_back(Text(record[1]));
    // An entry of three fields lists all its files through its records; a longer one gives only
    // the names here, and its numbers follow from the postings.
    if (entry.Size() == 3) found.files.push_back(record[0].GetUint());
  }
  if (entry.Size() > 3) {
    std::uint64_t shardNumber = entry[3].GetUint64();
    rapidjson::SizeType chunk = entry[4].GetUint();
    while (found.files.size() < found.count) {
      const Json* postings = Load("suche.p." + std::to_string(shardNumber) + ".json");
      if (postings == nullptr || chunk >= postings->document.Size()) break;
      // A chunk holds its first file number in full and then the steps between numbers: 5, 2, 4
      // stands for 5, 7, 11. Chunks run on into the next posting file, from its chunk 0, until
      // `count` numbers are read; what a chunk holds beyond that is dropped.
      for (; chunk < postings->document.Size() && found.files.size() < found.count; ++chunk) {
        std::uint32_t file = 0;
        bool first = true;
        for (const rapidjson::Value& n : postings->document[chunk].GetArray()) {
          file = first ? n.GetUint() : file + n.GetUint();
          first = false;
          if (found.files.size() < found.count) found.files.push_back(file);
        }
      }
      ++shardNumber;
      chunk = 0;
    }
  }
  return found;
}

std::optional<std::string> SearchIndexReader::RecordOf(std::uint32_t file) {
  const Json* starts = Load("suche.r.json");
  if (starts == nullptr) return std::nullopt;
  const rapidjson::Value& list = starts->document;
  long shard = -1;
  // The list holds the first file number of each shard, in rising order. With starts 0, 100, 250,
  // file 120 belongs to shard 1 and is record 20 there.
  for (rapidjson::SizeType i = 0; i < list.Size() && list[i].GetUint() <= file; ++i) shard = i;
  if (shard < 0) return std::nullopt;
  const Json* records = Load("suche.r." + std::to_string(shard) + ".json");
  if (records == nullptr) return std::nullopt;
  const std::uint32_t at = file - list[static_cast<rapidjson::SizeType>(shard)].GetUint();
  if (at >= records->document.Size()) return std::nullopt;
  const rapidjson::Value& record = records->document[at];
  return Text(record[1]);
}

}  // namespace velkor::testing
