/*
 * Checks which names count as the program's temporary files, and makes and removes such files in a
 * real folder. The name checks go by the text alone. CreateTemporaryFile returns an open
 * descriptor and gives the chosen name through its last argument; the caller closes the one and
 * passes the other to RemoveTemporaryFile, which deletes the file, or to ForgetTemporaryFile,
 * which leaves it on disk.
 */
#include "text/temporary_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(TemporaryFiles, NamesOfTheProgramsOwnPattern) {
  struct Case {
    std::string name;
    bool any;      // IsTemporaryName
    bool forList;  // IsTemporaryNameFor(name, "L.TXT")
  };
  // The output name must fill everything between the prefix and the last dot:
  // .velkor-tmp.L.TXT.AB.Ab3dE9 belongs to an output L.TXT.AB and not to L.TXT.
  const std::vector<Case> cases = {
      {".velkor-tmp.L.TXT.Ab3dE9", true, true},
      {".velkor-tmp.L.TXT.000000", true, true},
      {".velkor-tmp.index.html.zzzzzz", true, false},
      {".velkor-tmp..Ab3dE9", true, false},
      {".velkor-tmp.L.TXT.Ab3dE", false, false},     // five characters
      {".velkor-tmp.L.TXT.Ab3dE9x", false, false},   // seven
      {".velkor-tmp.L.TXT.Ab3-E9", false, false},
      {".velkor-tmp.L.TXTxAb3dE9", false, false},
      {".velkor-tmp.L.TXT.AB.Ab3dE9", true, false},
      {".L.TXT.Ab3dE9", false, false},               // the old pattern: could be the sysop's
      {"velkor-tmp.L.TXT.Ab3dE9", false, false},
      {".velkor-tmpL.TXT.Ab3dE9", false, false},
      {"L.TXT", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTemporaryName(c.name), c.any) << c.name;
    EXPECT_EQ(IsTemporaryNameFor(c.name, "L.TXT"), c.forList) << c.name;
  }
}

TEST(TemporaryFiles, MadeInTheFolderWithANameThatFits) {
  TempDir dir;
  const int folder = open(dir.path.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  // 300 characters are more than a file name may have, so the output name has to be shortened, and
  // IsTemporaryNameFor must still recognise the result from the full name.
  for (const std::string& output : {std::string("L.TXT"), std::string(300, 'n')}) {
    std::string name;
    const int fd = CreateTemporaryFile(folder, output, name);
    ASSERT_GE(fd, 0) << output;
    EXPECT_LE(name.size(), static_cast<std::size_t>(NAME_MAX));
    EXPECT_TRUE(IsTemporaryNameFor(name, output)) << name;
    struct stat info {};
    // Without following links, so that the check for a regular file speaks of the entry itself.
    ASSERT_EQ(fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(write(fd, "x", 1), 1);
    close(fd);
    RemoveTemporaryFile(folder, name);
    EXPECT_FALSE(fs::exists(dir.path / name));
  }
  // Two files for one output never share a name.
  std::string first;
  std::string second;
  const int a = CreateTemporaryFile(folder, "L.TXT", first);
  const int b = CreateTemporaryFile(folder, "L.TXT", second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(first, second);
  close(a);
  close(b);
  ForgetTemporaryFile(folder, first);
  EXPECT_TRUE(fs::exists(dir.path / first));
  RemoveTemporaryFile(folder, second);
  close(folder);
}

}  // namespace
}  // namespace velkor
