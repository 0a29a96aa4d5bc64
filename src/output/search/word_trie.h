#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/search/file_ids.h"
#include "output/search/file_set.h"
#include "output/search/posting_shards.h"
#include "output/search/word_shards.h"

namespace velkor {

// A query word finds the files that have a word beginning with it. The
// words of the board, in sorted order, make a trie whose nodes are the
// words themselves and the longest beginnings that two of them share: every
// beginning a query can use leads to exactly one node, the shortest one it
// begins, whose files are those of all words below it. Each node gets an
// entry (WordShards) with its file count, the first kShownHits files and,
// for more, its list of file numbers (PostingShards), or the list of the
// word below it that is found in exactly its files.
//
// The entries come in post-order, the words below a node before the node:
// that is the order of the words each followed by a byte above every UTF-8
// byte (0xFF), in which the node of a beginning P is the last entry that is
// not after P.
inline constexpr std::size_t kShownHits = 50;
// A word found in more than one file in this many keeps its list as bitmaps.
inline constexpr std::uint32_t kDenseShare = 8;

class WordTrie {
 public:
  WordTrie(WordShards& shards, PostingShards& postings, FileIds& ids, std::uint32_t boardFiles);

  // The next word in sorted order, with the files it is in, in board order.
  void AddWord(std::string_view word, FileSet&& files, std::vector<Hit>&& first);

  // Writes the entries of the nodes still open.
  void Finish();

 private:
  struct Node {
    std::string key;
    FileSet files;
    std::vector<Hit> first;  // the first kShownHits files, with their records
    std::optional<ListPlace> list;  // its own list, or the one it shares
    // The list of the node below it found in the most files, and how many.
    std::optional<ListPlace> widest;
    std::uint32_t widestCount = 0;
  };
  void Emit(Node& node);
  void MergeIntoTop(Node&& node);

  WordShards& shards_;
  PostingShards& postings_;
  FileIds& ids_;
  std::uint32_t boardFiles_;
  std::vector<Node> open_;  // the path from the root to the last word
  std::string lastWord_;
};

// Appends the file to a set made in board order.
void AddFileInOrder(FileSet& set, std::uint32_t file, std::uint32_t boardFiles);

}  // namespace velkor
