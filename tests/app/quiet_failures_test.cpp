// Runs started the careless ways a cron wrapper or a script may start them:
// standard descriptors closed, a console reader that goes away, a pipe or a
// device where a board file should be, streams as configuration and header.
// The lists come out as in an ordinary run, or the run says what it could
// not read; it never hangs and never writes its console into a list.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/child_process.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using testing::ChildOptions;
using testing::Console;
using testing::ReadFile;
using testing::TempDir;
using testing::VelkorBinary;
using testing::WriteFile;

std::string Config(const std::string& headerLine = "Flistheader KOPF.TXT\n") {
  return "AreaDat AREA.DAT\nFlistname L.TXT\nNeuFlistname N.TXT\n" + headerLine;
}

void WriteBoard(const fs::path& root, std::string_view boardText = end_to_end::kTwoAreaBoard) {
  ASSERT_EQ(board::BuildBoard(boardText, root, end_to_end::Today()), "");
  WriteFile(root / "KOPF.TXT", "Kopfzeile\n");
  WriteFile(root / "V.CFG", Config());
}

testing::ChildEnd RunIn(const fs::path& root, ChildOptions options,
                        const std::vector<std::string>& arguments = {"V.CFG"}) {
  options.sourceDateEpoch = end_to_end::TodayEpoch();
  options.timeoutSeconds = 30;
  return testing::RunChildProgram(VelkorBinary(), root, arguments, options);
}

struct Lists {
  std::string mainList;
  std::string newList;
  bool operator==(const Lists&) const = default;
};

Lists ListsIn(const fs::path& root) {
  return {ReadFile(root / "L.TXT"), ReadFile(root / "N.TXT")};
}

// The lists of an ordinary run of the board.
Lists OrdinaryLists(std::string_view boardText = end_to_end::kTwoAreaBoard) {
  TempDir dir;
  WriteBoard(dir.path, boardText);
  const testing::ChildEnd end = RunIn(dir.path, {});
  EXPECT_EQ(end.result.status, 0);
  return ListsIn(dir.path);
}

std::string Banner(const std::string& configPath = "V.CFG") {
  return end_to_end::ConsoleBanner(configPath);
}

constexpr char kBothAreasAndEnd[] =
    "Bearbeite ... Uploads\nBearbeite ... Zweite\n\nThat's all folks!\n";

// Far more console text than a pipe or an output buffer holds: 3000 areas
// without a database each print a line, so the console is written while the
// lists are open.
std::string BoardWithLongConsole() {
  std::string boardText = end_to_end::kTwoAreaBoard;
  for (int i = 0; i < 3000; ++i) {
    boardText += "area LEER" + std::to_string(i) + "\n  desc Leer\n  download LEER/\n  nodatabase\n";
  }
  return boardText;
}

TEST(QuietFailures, ClosedStandardDescriptorsNeverTakeAList) {
  struct Case {
    std::string what;
    bool closeStdin;
    Console console;
  };
  const std::vector<Case> cases = {
      {"<&- >&-", true, Console::kClosed},
      {"<&-", true, Console::kCaptured},
      {">&-", false, Console::kClosed},
  };
  const std::string boardText = BoardWithLongConsole();
  const Lists ordinary = OrdinaryLists(boardText);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBoard(dir.path, boardText);
    ChildOptions options;
    options.closeStdin = c.closeStdin;
    options.console = c.console;
    const testing::ChildEnd end = RunIn(dir.path, options);

    EXPECT_EQ(end.result.status, 0);
    EXPECT_TRUE(ListsIn(dir.path) == ordinary) << "the console went into a list";
    if (c.console == Console::kCaptured) {
      EXPECT_EQ(end.result.output.substr(0, Banner().size()), Banner());
    }
  }
}

TEST(QuietFailures, ConsoleReaderThatLeavesDoesNotEndTheRun) {
  // The run writes on after its reader has gone.
  const std::string boardText = BoardWithLongConsole();
  const Lists ordinary = OrdinaryLists(boardText);
  TempDir dir;
  WriteBoard(dir.path, boardText);
  ChildOptions options;
  options.console = Console::kPipeClosedAfterLine;
  const testing::ChildEnd end = RunIn(dir.path, options);

  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.result.status, 0);
  EXPECT_EQ(end.result.output, " \xFE Velkor V 1.03 - Filelistgenerator fuer Maximus CBCS 2.0x\n");
  EXPECT_TRUE(ListsIn(dir.path) == ordinary);
}

TEST(QuietFailures, BoardFileThatIsNotARegularFileIsNotFound) {
  struct Case {
    std::string what;
    std::string file;  // replaced by a FIFO or a link to /dev/zero
    bool fifo;
    std::string console;
    int status;
  };
  const std::string upSkipped = "Bearbeite ... Zweite\n\nThat's all folks!\n";
  const std::vector<Case> cases = {
      {"FIFO area file", "AREA.DAT", true, "AREA.DAT nicht gefunden! \n", 1},
      {"/dev/zero area file", "AREA.DAT", false, "AREA.DAT nicht gefunden! \n", 1},
      {"FIFO FILES.DAT", "UP/FILES.DAT", true, "UP/FILES.DAT nicht gefunden! \n" + upSkipped, 0},
      {"/dev/zero FILES.DAT", "UP/FILES.DAT", false, "UP/FILES.DAT nicht gefunden! \n" + upSkipped, 0},
      {"FIFO FILES.DMP", "UP/FILES.DMP", true, "UP/FILES.DMP nicht gefunden! \n" + upSkipped, 0},
      {"/dev/zero FILES.DMP", "UP/FILES.DMP", false, "UP/FILES.DMP nicht gefunden! \n" + upSkipped, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBoard(dir.path);
    fs::remove(dir.path / c.file);
    if (c.fifo) {
      ASSERT_EQ(mkfifo((dir.path / c.file).c_str(), 0600), 0);
    } else {
      fs::create_symlink("/dev/zero", dir.path / c.file);
    }
    const testing::ChildEnd end = RunIn(dir.path, {});

    EXPECT_FALSE(end.killedAfterTimeout) << "the run hung";
    EXPECT_EQ(end.result.output, Banner() + c.console);
    EXPECT_EQ(end.result.status, c.status);
  }
}

TEST(QuietFailures, ConfigurationAndHeaderMayBeStreams) {
  struct Case {
    std::string what;
    std::string configArgument;
    std::string headerLine;  // replaces KOPF.TXT in the configuration
    std::string stdinFile;
    std::string fifoFile;    // written into the FIFO "STROM" once the run started
  };
  const std::vector<Case> cases = {
      {"configuration from a FIFO", "STROM", "Flistheader KOPF.TXT\n", "", "V.CFG"},
      {"configuration from /dev/stdin", "/dev/stdin", "Flistheader KOPF.TXT\n", "V.CFG", ""},
      {"header from a FIFO", "V.CFG", "Flistheader STROM\n", "", "KOPF.TXT"},
      {"header from /dev/stdin", "V.CFG", "Flistheader /dev/stdin\n", "KOPF.TXT", ""},
  };
  const Lists ordinary = OrdinaryLists();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBoard(dir.path);
    WriteFile(dir.path / "V.CFG", Config(c.headerLine));
    ASSERT_EQ(mkfifo((dir.path / "STROM").c_str(), 0600), 0);
    ChildOptions options;
    options.sourceDateEpoch = end_to_end::TodayEpoch();
    if (!c.stdinFile.empty()) options.stdinFile = dir.path / c.stdinFile;
    testing::Child child = testing::StartChild(VelkorBinary(), dir.path, {c.configArgument}, options);
    if (!c.fifoFile.empty()) {
      const std::string text = ReadFile(dir.path / c.fifoFile);
      const int writer = open((dir.path / "STROM").c_str(), O_WRONLY);
      EXPECT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      close(writer);
    }
    const testing::ChildEnd end = testing::WaitChild(child, 30);

    EXPECT_EQ(end.result.output, Banner(c.configArgument) + kBothAreasAndEnd);
    EXPECT_EQ(end.result.status, 0);
    EXPECT_TRUE(ListsIn(dir.path) == ordinary);
  }
}

}  // namespace
}  // namespace velkor
