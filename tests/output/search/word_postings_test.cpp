/*
 * Feeds small boards of words through WordPostings and checks what comes back. RoundTrip adds the
 * files in ascending number, calls Finish with their count, then drains Next into a map that the
 * tests compare with figures worked out by hand. Its memory budget is varied so that the same
 * board must give the same words whether or not it spills into the temporary folder.
 */
#include "output/search/word_postings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "output/search/word_trie.h"
#include "support/test_support.h"

namespace velkor {
namespace {

using testing::TempDir;

struct Gathered {
  std::vector<std::uint32_t> files;
  std::vector<Hit> first;
};

// Adds `board` (the words of each file in turn) and reads every word back.
std::map<std::string, Gathered> RoundTrip(const std::vector<std::vector<std::string>>& board,
                                          std::size_t budget, std::size_t* runs = nullptr) {
  TempDir dir;
  const int folder = open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::map<std::string, Gathered> out;
  {
    // This scope destroys the postings while the folder's descriptor is still open, and before the
    // folder is checked for leftovers.
    WordPostings postings(folder, budget);
    for (std::uint32_t file = 0; file < board.size(); ++file) {
      // Offset and length both follow from the file number, so a hit paired with another file's
      // record shows up: file 17 gets offset 17000 and length 24.
      postings.BeginFile(file, RecordRef{1000u * file, file + 7});
      for (const std::string& word : board[file]) postings.AddWord(word);
    }
    EXPECT_TRUE(postings.Finish(static_cast<std::uint32_t>(board.size())));
    if (runs != nullptr) *runs = postings.Runs();
    std::string word;
    FileSet files;
    std::vector<Hit> first;
    std::string previous;
    bool any = false;
    while (postings.Next(word, files, first)) {
      // Strictly ascending, so a word given twice fails here too; `any` exempts the first word,
      // which has no predecessor.
      EXPECT_TRUE(!any || previous < word) << previous << " " << word;
      previous = word;
      any = true;
      Gathered& g = out[word];
      ForEachFile(files, [&](std::uint32_t f) { g.files.push_back(f); });
      EXPECT_EQ(files.count, g.files.size()) << word;
      g.first = first;
    }
    EXPECT_FALSE(postings.Failed());
  }
  close(folder);
  // Nothing of the spill is left in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
  return out;
}

TEST(WordPostings, GivesEveryWordOnceInOrderWithItsFilesWhateverTheBudget) {
  std::vector<std::vector<std::string>> board;
  for (std::uint32_t f = 0; f < 3000; ++f) {
    std::vector<std::string> words = {"alle", "datei" + std::to_string(f)};
    if (f % 3 == 0) words.push_back("drei");
    if (f == 17) words.push_back("selten");
    words.push_back("alle");  // twice in one file counts once
    board.push_back(words);
  }
  for (const std::size_t budget : {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
    std::size_t runs = 0;
    const std::map<std::string, Gathered> words = RoundTrip(board, budget, &runs);
    if (budget <= 4096) {
      EXPECT_GT(runs, 1u);  // spilled, merged in passes
    }
    // 3000 different "datei" words plus "alle", "drei" and "selten".
    EXPECT_EQ(words.size(), 3003u) << budget;
    const Gathered& alle = words.at("alle");
    // Fatal on a mismatch, because the loop below indexes the list without a bounds check.
    ASSERT_EQ(alle.files.size(), 3000u) << budget;
    for (std::uint32_t f = 0; f < 3000; ++f) EXPECT_EQ(alle.files[f], f);
    // The first files come with their records.
    ASSERT_EQ(alle.first.size(), kShownHits);
    for (std::uint32_t i = 0; i < kShownHits; ++i) {
      EXPECT_EQ(alle.first[i].file, i);
      EXPECT_EQ(alle.first[i].ref.offset, 1000u * i);
      EXPECT_EQ(alle.first[i].ref.length, i + 7);
    }
    EXPECT_EQ(words.at("drei").files.size(), 1000u);
    EXPECT_EQ(words.at("drei").files.back(), 2997u);
    // The fiftieth multiple of three, counted from 0: 49 * 3 = 147.
    EXPECT_EQ(words.at("drei").first.back().file, 147u);
    ASSERT_EQ(words.at("selten").first.size(), 1u);
    EXPECT_EQ(words.at("selten").first[0].ref.offset, 17000u);
    EXPECT_EQ(words.at("datei2999").files, std::vector<std::uint32_t>{2999});
  }
}

TEST(WordPostings, AnEmptyBoardHasNoWords) {
  EXPECT_TRUE(RoundTrip({}, 4096).empty());
  // Two files without words, as distinct from no files at all.
  EXPECT_TRUE(RoundTrip({{}, {}}, 4096).empty());
}

}  // namespace
}  // namespace velkor
