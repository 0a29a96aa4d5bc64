#include "app/command_line.h"

#include <string_view>

#include "app/usage.h"
#include "text/edit_distance.h"

namespace velkor {

namespace {

constexpr std::string_view kLongOptions[] = {kCheckOption, kQuietOption, kHelpOption,
                                             kVersionOption};

// The long option that `word` names in full or shortened to a unique start,
// or empty.
std::string_view LongOptionOf(std::string_view word) {
  std::string_view found;
  for (std::string_view option : kLongOptions) {
    if (option == word) return option;
    if (word.size() > 2 && option.starts_with(word)) {
      if (!found.empty()) return {};
      found = option;
    }
  }
  return found;
}

// The option a word that is none probably means: the long option fewest
// edits away, at most three; a short option for a single letter off.
std::string MeantOption(std::string_view word) {
  if (word.size() == 2) {
    for (std::string_view option : {kShortQuietOption, kShortHelpOption, kShortVersionOption}) {
      if (EditDistanceNoCase(word, option) == 0) return std::string(option);
    }
  }
  std::string_view closest;
  std::size_t best = 4;
  std::string asLong(word.starts_with("--") ? 0 : 1, '-');
  asLong.append(word);
  for (std::string_view option : kLongOptions) {
    const std::size_t distance = EditDistanceNoCase(asLong, option);
    if (distance < best) {
      best = distance;
      closest = option;
    }
  }
  return std::string(closest);
}

enum class Taken { kGoOn, kEnd };

// Applies one option; kEnd when the line is read to its end.
Taken TakeOption(std::string_view option, CommandLine& line) {
  if (option == kHelpOption || option == kShortHelpOption) {
    line.action = CommandLine::Action::kHelp;
    return Taken::kEnd;
  }
  if (option == kVersionOption || option == kShortVersionOption) {
    line.action = CommandLine::Action::kVersion;
    return Taken::kEnd;
  }
  if (option == kCheckOption) line.action = CommandLine::Action::kCheck;
  if (option == kQuietOption || option == kShortQuietOption) line.quiet = true;
  return Taken::kGoOn;
}

Taken UsageError(std::string_view word, CommandLine& line) {
  line.action = CommandLine::Action::kUsageError;
  line.unknownOption = std::string(word);
  line.meantOption = MeantOption(word);
  return Taken::kEnd;
}

// A word of options: a long one, or one or more joined short ones.
Taken TakeOptionWord(std::string_view word, CommandLine& line) {
  if (word.starts_with("--")) {
    const std::string_view option = LongOptionOf(word);
    return option.empty() ? UsageError(word, line) : TakeOption(option, line);
  }
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char letter = word[i];
    std::string_view option;
    if (letter == 'q') option = kShortQuietOption;
    if (letter == 'h') option = kShortHelpOption;
    if (letter == 'V') option = kShortVersionOption;
    if (option.empty()) {
      // "-check" is more likely a long option with one dash than joined letters.
      if (i == 1) return UsageError(word, line);
      const char alone[] = {'-', letter};
      return UsageError(std::string_view(alone, 2), line);
    }
    if (TakeOption(option, line) == Taken::kEnd) return Taken::kEnd;
  }
  return Taken::kGoOn;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CommandLine line;
  bool pathTaken = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && word.size() > 1 && word.front() == '-') {
      if (TakeOptionWord(word, line) == Taken::kEnd) return line;
      continue;
    }
    if (!pathTaken) line.configPath = std::string(word);
    pathTaken = true;
  }
  return line;
}

}  // namespace velkor
