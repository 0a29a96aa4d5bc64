/*
 * Turns the sorted words of the board into entries for every word and shared beginning. Only the
 * path from the root to the last word is kept in open_; AddWord closes the nodes that the next
 * word no longer continues, emits each and merges its files into its parent. Words must arrive
 * sorted and each once, and Finish must be called last to emit the rest of the path.
 */
#include "output/search/word_trie.h"

#include <algorithm>
#include <optional>

namespace velkor {

namespace {

// The bytes two words share from their start, ending at a whole character.
std::size_t SharedBeginning(std::string_view a, std::string_view b) {
  std::size_t shared = 0;
  while (shared < a.size() && shared < b.size() && a[shared] == b[shared]) ++shared;
  // Different characters can share their first byte: "α" is CE B1 and "β" is CE B2, so the one
  // common byte is given up and 0 is returned.
  while (shared > 0 && shared < a.size() && (static_cast<unsigned char>(a[shared]) & 0xC0) == 0x80) {
    --shared;
  }
  while (shared > 0 && shared < b.size() && (static_cast<unsigned char>(b[shared]) & 0xC0) == 0x80) {
    --shared;
  }
  return shared;
}

}  // namespace

void AddFileInOrder(FileSet& set, std::uint32_t file, std::uint32_t boardFiles) {
  if (!set.bits.empty()) {
    set.bits[file / 64] |= std::uint64_t{1} << (file % 64);
    ++set.count;
    return;
  }
  set.list.push_back(file);
  ++set.count;
  // At 4 bytes a number, a list of boardFiles / 32 files is as large as one bit for each file of
  // the board, so beyond that bits take less memory.
  if (set.list.size() > boardFiles / 32 + 1) {
    set.bits.assign((static_cast<std::size_t>(boardFiles) + 63) / 64, 0);
    for (const std::uint32_t f : set.list) set.bits[f / 64] |= std::uint64_t{1} << (f % 64);
    std::vector<std::uint32_t>().swap(set.list);
  }
}

WordTrie::WordTrie(WordShards& shards, PostingShards& postings, std::uint32_t boardFiles)
    : shards_(shards), postings_(postings), boardFiles_(boardFiles) {
  open_.push_back(Node{});
}

void WordTrie::Emit(Node& node) {
  const std::size_t shown = shards_.Fit(node.key, node.first);
  std::optional<PostingStart> start;
  if (node.files.count > shown) {
    start = postings_.BeginList();
    ForEachFile(node.files, [this](std::uint32_t file) { postings_.Add(file); });
    postings_.EndList();
  }
  shards_.Add(node.key, node.files.count, node.first, shown, start);
}

void WordTrie::MergeIntoTop(Node&& node) {
  Node& top = open_.back();
  MergeFileSet(top.files, std::move(node.files), boardFiles_);
  std::vector<Hit> merged;
  merged.reserve(std::min(kShownHits, top.first.size() + node.first.size()));
  auto a = top.first.begin();
  auto b = node.first.begin();
  while (merged.size() < kShownHits && (a != top.first.end() || b != node.first.end())) {
    if (b == node.first.end() || (a != top.first.end() && a->file < b->file)) {
      merged.push_back(*a++);
    } else if (a == top.first.end() || b->file < a->file) {
      merged.push_back(*b++);
    } else {
      // A file found under both nodes is taken once, and both sides move on.
      merged.push_back(*a++);
      ++b;
    }
  }
  top.first = std::move(merged);
}

void WordTrie::AddWord(std::string_view word, FileSet&& files, std::vector<Hit>&& first) {
  const std::size_t shared = SharedBeginning(word, lastWord_);
  while (open_.size() > 1 && open_.back().key.size() > shared) {
    Node node = std::move(open_.back());
    open_.pop_back();
    // When "aber" follows "abend", the node "abe" is opened before "abend" is emitted, so that the
    // merge below puts the files of "abend" into it.
    if (open_.back().key.size() < shared) open_.push_back(Node{node.key.substr(0, shared), {}, {}});
    Emit(node);
    // The root's files are never asked for.
    if (open_.size() > 1) MergeIntoTop(std::move(node));
  }
  if (first.size() > kShownHits) first.resize(kShownHits);
  open_.push_back(Node{std::string(word), std::move(files), std::move(first)});
  lastWord_.assign(word);
}

void WordTrie::Finish() {
  while (open_.size() > 1) {
    Node node = std::move(open_.back());
    open_.pop_back();
    Emit(node);
    if (open_.size() > 1) MergeIntoTop(std::move(node));
  }
}

}  // namespace velkor
