/*
 * Turns code page 437 names and descriptions into the folded UTF-8 words of the index. FileWords
 * gathers the single words and the whole name, then cuts, sorts and removes repeats.
 */
#include "output/search/search_words.h"

#include <algorithm>

#include "text/cp437.h"

namespace velkor {

void AppendTextWords(std::string_view cp437, std::vector<std::string>& words) {
  std::string word;
  for (const char c : cp437) {
    const std::string_view folded = FoldedLetter(static_cast<unsigned char>(c));
    if (!folded.empty()) {
      word.append(folded);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
}

std::string FoldedWholeName(std::string_view cp437) {
  std::string whole;
  for (const char c : cp437) {
    const std::string_view folded = FoldedLetter(static_cast<unsigned char>(c));
    if (!folded.empty()) {
      whole.append(folded);
    } else {
      AppendCp437AsUtf8(whole, std::string_view(&c, 1), ControlBytes::kAsControls);
    }
  }
  return whole;
}

std::string_view IndexWord(std::string_view folded) {
  if (folded.size() <= kLongestIndexWord) return folded;
  // If bytes 31 and 32 form one character, the cut moves back to 31 and drops it whole.
  std::size_t end = kLongestIndexWord;
  while (end > 0 && (static_cast<unsigned char>(folded[end]) & 0xC0) == 0x80) --end;
  return folded.substr(0, end);
}

std::vector<std::string> FileWords(std::string_view cp437Name, std::string_view cp437Description) {
  std::vector<std::string> words;
  AppendTextWords(cp437Name, words);
  words.push_back(FoldedWholeName(cp437Name));
  AppendTextWords(cp437Description, words);
  // Cutting comes before sorting, because long words with the same first 32 bytes become equal
  // only then.
  for (std::string& word : words) word.resize(IndexWord(word).size());
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  // Only an empty name yields an empty word; it sorts first, and just one is left by now.
  if (!words.empty() && words.front().empty()) words.erase(words.begin());
  return words;
}

}  // namespace velkor
