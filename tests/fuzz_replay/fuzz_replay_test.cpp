// Runs every committed fuzz input through its target: the seed corpora and
// the inputs of past findings. A target's checks report here as test
// failures that name the input; a crash ends the test as it ended the fuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// Pairs a target's entry point with the name that serves as its folder under corpus and
// regressions and as its test suffix, so renaming one means renaming its folders too.
struct Target {
  const char* name;
  int (*function)(const std::uint8_t*, std::size_t);
};

// A target shows as its name in the test output, not as the bytes of the struct.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

const Target kTargets[] = {
    {"settings", fuzz::FuzzSettings},       {"area_record", fuzz::FuzzAreaRecord},
    {"file_database", fuzz::FuzzFileDatabase}, {"entry_lines", fuzz::FuzzEntryLines},
    {"run", fuzz::FuzzRun},                 {"catalogue", fuzz::FuzzCatalogue},
    {"site", fuzz::FuzzSite},
    {"search", fuzz::FuzzSearch},
};

const fs::path kFuzzDir = VELKOR_FUZZ_DIR;

// ReportCheck gets the message alone, so the replay loop leaves the name of the running input here
// before it calls the target.
std::string currentInput;

// ADD_FAILURE is non-fatal: after a failed check the target runs on and the loop goes on to the
// remaining inputs.
void ReportCheck(const std::string& message) {
  ADD_FAILURE() << currentInput << ": " << message;
}

// A missing folder gives an empty list, which lets a target without past findings have no
// regressions folder. Subfolders are not searched. Directory order is unspecified, so sorting
// keeps the replay order the same from run to run.
std::vector<fs::path> InputsOf(const fs::path& folder) {
  std::vector<fs::path> inputs;
  if (!fs::is_directory(folder)) return inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// Binary mode keeps line ends and other bytes as the fuzzer stored them.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryCommittedInputPasses) {
  const Target& target = GetParam();
  const std::vector<fs::path> seeds = InputsOf(kFuzzDir / "corpus" / target.name);
  // Being an EXPECT, this marks the test as failed for an empty corpus but still replays the
  // regressions.
  EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
  std::vector<fs::path> inputs = seeds;
  for (const fs::path& found : InputsOf(kFuzzDir / "regressions" / target.name)) {
    inputs.push_back(found);
  }
  fuzz::SetFailureHandler(ReportCheck);
  for (const fs::path& input : inputs) {
    currentInput = input.lexically_relative(kFuzzDir).string();
    const std::string bytes = Contents(input);
    target.function(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  fuzz::SetFailureHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           // GoogleTest accepts just letters, digits and underscores here, and the
                           // names must be unique, which binds the entries of kTargets.
                           return std::string(info.param.name);
                         });

TEST(FuzzReplayFolders, EveryFolderNamesATarget) {
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path root = kFuzzDir / kind;
    if (!fs::is_directory(root)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
      const std::string name = entry.path().filename().string();
      // The reverse check: a misspelt folder would otherwise never be replayed and nobody would
      // notice. A plain file beside the target folders fails as well.
      const bool known = std::any_of(std::begin(kTargets), std::end(kTargets),
                                     [&name](const Target& t) { return name == t.name; });
      EXPECT_TRUE(known && entry.is_directory()) << kind << "/" << name << " is no target";
    }
  }
}

}  // namespace
}  // namespace velkor
