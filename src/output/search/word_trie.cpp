/*
 * Makes entries for sorted words and for the beginnings that neighbouring words share. open_ holds
 * the chain of beginnings from an empty root to the last word; a new word closes the nodes longer
 * than what it shares with the last one. A closed node is emitted, then its files, first hits and
 * widest list go into the node above, so a beginning has gathered everything below it before its
 * own turn. Words must come in sorted order, and Finish closes what is left.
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
  // "ä" (C3 A4) and "ö" (C3 B6) share the byte C3, but the next byte only continues a character,
  // so the shared length goes back to 0.
  while (shared > 0 && shared < a.size() && (static_cast<unsigned char>(a[shared]) & 0xC0) == 0x80) {
    --shared;
  }
  while (shared > 0 && shared < b.size() && (static_cast<unsigned char>(b[shared]) & 0xC0) == 0x80) {
    --shared;
  }
  return shared;
}

}  // namespace

// Files must come ascending and once each, since the count rises unchecked. With 6400 files the
// 202nd turns the list into bits: 808 bytes of numbers against 800 of bitmap.
void AddFileInOrder(FileSet& set, std::uint32_t file, std::uint32_t boardFiles) {
  if (!set.bits.empty()) {
    set.bits[file / 64] |= std::uint64_t{1} << (file % 64);
    ++set.count;
    return;
  }
  set.list.push_back(file);
  ++set.count;
  if (set.list.size() > boardFiles / 32 + 1) {
    set.bits.assign((static_cast<std::size_t>(boardFiles) + 63) / 64, 0);
    for (const std::uint32_t f : set.list) set.bits[f / 64] |= std::uint64_t{1} << (f % 64);
    std::vector<std::uint32_t>().swap(set.list);
  }
}

WordTrie::WordTrie(WordShards& shards, PostingShards& postings, FileIds& ids,
                   std::uint32_t boardFiles)
    : shards_(shards), postings_(postings), ids_(ids), boardFiles_(boardFiles) {
  // The root has an empty key and is never closed, so there is always a node below the one taken
  // off.
  open_.push_back(Node{});
}

void WordTrie::Emit(Node& node) {
  const std::size_t shown = shards_.Fit(node.key, node.first);
  if (node.files.count > shown) {
    // A word below it in as many files is in the same files.
    if (node.widest && node.widestCount == node.files.count) {
      node.list = node.widest;
    } else if (node.files.count > boardFiles_ / kDenseShare) {
      std::vector<std::uint64_t> made;
      if (node.files.bits.empty()) made = BitmapOf(node.files, boardFiles_);
      const std::vector<std::uint64_t>& bits = node.files.bits.empty() ? made : node.files.bits;
      node.list = ListPlace{postings_.AddBitmapList(node.key, bits, ids_.Areas(), boardFiles_), node.key};
    } else {
      postings_.BeginList(node.key);
      ids_.Restart();
      ForEachFile(node.files, [this](std::uint32_t file) { postings_.Add(ids_.IdOf(file)); });
      node.list = ListPlace{postings_.EndList(), node.key};
    }
  }
  shards_.Add(node.key, node.files.count, node.first, shown, node.list ? &*node.list : nullptr);
}

void WordTrie::MergeIntoTop(Node&& node) {
  Node& top = open_.back();
  // Must run before the files are moved away below, as it reads their count. A node whose hits
  // were all shown has no list to pass on.
  if (node.list && (!top.widest || node.files.count > top.widestCount)) {
    top.widest = std::move(node.list);
    top.widestCount = node.files.count;
  }
  MergeFileSet(top.files, std::move(node.files), boardFiles_);
  std::vector<Hit> merged;
  merged.reserve(std::min(kShownHits, top.first.size() + node.first.size()));
  auto a = top.first.begin();
  auto b = node.first.begin();
  // Merges two ascending lists and keeps a file in both once: 1, 4 and 1, 3 give 1, 3, 4.
  while (merged.size() < kShownHits && (a != top.first.end() || b != node.first.end())) {
    if (b == node.first.end() || (a != top.first.end() && a->file < b->file)) {
      merged.push_back(*a++);
    } else if (a == top.first.end() || b->file < a->file) {
      merged.push_back(*b++);
    } else {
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
    // After "hase", the word "haus" shares "ha": that node is opened before "hase" is emitted, so
    // that "hase" merges into it and not into the root.
    if (open_.back().key.size() < shared) {
      Node beginning;
      beginning.key = node.key.substr(0, shared);
      open_.push_back(std::move(beginning));
    }
    Emit(node);
    // The root's files are never asked for.
    if (open_.size() > 1) MergeIntoTop(std::move(node));
  }
  if (first.size() > kShownHits) first.resize(kShownHits);
  Node added;
  added.key.assign(word);
  added.files = std::move(files);
  added.first = std::move(first);
  // A word that begins with the last one goes on top of it, and the shorter stays open to gather
  // its files.
  open_.push_back(std::move(added));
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
