// The command the check suggests for a header in another encoding works on
// the file it names: run as shown, it converts the file in place, and the
// check then has nothing more to say about it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

using testing::ReadFile;
using testing::RunProgram;
using testing::TempDir;
using testing::VelkorBinary;
using testing::WriteFile;

constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download up/
    file NEU.ZIP
      desc Neu
)~";

// The command after "umwandeln mit: " on the report's first line.
std::string SuggestedCommand(const std::string& report) {
  const std::string marker = "umwandeln mit: ";
  const std::size_t at = report.find(marker);
  if (at == std::string::npos) return "";
  const std::size_t start = at + marker.size();
  return report.substr(start, report.find('\n', start) - start);
}

TEST(CheckConversion, TheSuggestedCommandConvertsTheFileInPlace) {
  struct Case {
    std::string name;
    std::string text;
    std::string converted;  // code page 437
  };
  // The en dash and the euro sign are not in code page 437: they become
  // their nearest ASCII.
  const std::vector<Case> cases = {
      {"UTF-8", "Gr\u00FC\u00DFe \u2013 Box\n", "Gr\x81\xE1" "e - Box\n"},
      {"Windows-1252", "Gr\xFC\xDF" "e \x96 f\xFCr 5 \x80\n", "Gr\x81\xE1" "e - f\x81r 5 EUR\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(board::BuildBoard(kBoard, dir.path, end_to_end::Today()), "");
    // A name with a blank and a quote, which the command must quote.
    const std::string name = "Kopf der 'Box'.txt";
    WriteFile(dir.path / name, c.text);
    WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nFlistheader " + name + "\n");
    const testing::ProcessResult before =
        RunProgram(VelkorBinary(), dir.path, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
    const std::string command = SuggestedCommand(before.output);
    ASSERT_NE(command, "") << before.output;
    const testing::ProcessResult shell = RunProgram("/bin/sh", dir.path, {"-c", command});
    EXPECT_EQ(shell.status, 0) << shell.errors;
    EXPECT_EQ(ReadFile(dir.path / name), c.converted);
    const testing::ProcessResult after =
        RunProgram(VelkorBinary(), dir.path, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
    EXPECT_EQ(after.output.find(": Hinweis:"), std::string::npos) << after.output;
  }
}

}  // namespace
}  // namespace velkor
