/*
 * Runs RemoveLeftovers on a folder filled with near misses and compares the names in it with those
 * expected. Each case gets a fresh folder, since the call deletes from it. The expected names are
 * the whole listing less those that should go, so a file wrongly deleted shows up as well as one
 * wrongly kept.
 */
#include "text/leftovers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A folder as a killed run and the sysop may have left it.
void Fill(const fs::path& folder, const fs::path& outside) {
  // Only these two are regular files with the prefix and six letters or digits at the end; "short"
  // has five.
  WriteFile(folder / ".velkor-tmp.L.TXT.Ab3dE9", "halbe Liste");
  WriteFile(folder / ".velkor-tmp.index.html.zz99ZZ", "halbe Seite");
  WriteFile(folder / ".velkor-tmp.L.TXT.short", "kein Rest: zu kurz");
  WriteFile(folder / ".L.TXT.Ab3dE9", "des Sysops");
  WriteFile(folder / "L.TXT", "die Liste");
  // The names of the link, the folder and the fifo fit the pattern for L.TXT, so only their kind
  // keeps them.
  fs::create_symlink(outside, folder / ".velkor-tmp.L.TXT.Link00");
  fs::create_directory(folder / ".velkor-tmp.L.TXT.Dir000");
  ASSERT_EQ(mkfifo((folder / ".velkor-tmp.L.TXT.Fifo00").c_str(), 0600), 0);
}

TEST(Leftovers, OnlyRegularFilesOfThePatternGo) {
  struct Case {
    std::string outputName;
    std::set<std::string> gone;
  };
  // An empty output name takes the leftovers of every output.
  const std::vector<Case> cases = {
      {"L.TXT", {".velkor-tmp.L.TXT.Ab3dE9"}},
      {"", {".velkor-tmp.L.TXT.Ab3dE9", ".velkor-tmp.index.html.zz99ZZ"}},
      {"N.TXT", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outputName);
    TempDir dir;
    fs::create_directory(dir.path / "out");
    WriteFile(dir.path / "draussen", "bleibt");
    Fill(dir.path / "out", dir.path / "draussen");
    std::set<std::string> expected = Names(dir.path / "out");
    for (const std::string& name : c.gone) expected.erase(name);
    const int folder = open((dir.path / "out").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    RemoveLeftovers(folder, c.outputName);
    close(folder);
    EXPECT_EQ(Names(dir.path / "out"), expected);
    EXPECT_EQ(ReadFile(dir.path / "draussen"), "bleibt");
  }
}

}  // namespace
}  // namespace velkor
