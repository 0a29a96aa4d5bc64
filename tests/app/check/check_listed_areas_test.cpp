// The check names the areas a run would list, each with its count of
// files, so that a sysop sees at a glance what will be published.
#include <gtest/gtest.h>

#include <string>

#include "board_builder/board_builder.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

using testing::RunProgram;
using testing::TempDir;
using testing::VelkorBinary;
using testing::WriteFile;

TEST(CheckListedAreas, NamedWithTheirFilesOverLinesOf79Columns) {
  std::string board;
  for (const char* name : {"UPLOAD", "DOSUTIL", "PACKER", "SPIELE", "GRAFIK", "TEXTE",
                           "MODEM", "PRIVAT", "MAILBOXPROGRAMME", "SOUND", "OS2", "WINDOWS"}) {
    board += std::string("area ") + name + "\n  desc " + name + "\n  download " + name + "/\n";
    board += "  file A.ZIP\n    desc A\n";
    if (std::string(name) == "SOUND") board += "  file B.ZIP\n    desc B\n";
  }
  TempDir dir;
  ASSERT_EQ(board::BuildBoard(board, dir.path, end_to_end::Today()), "");
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\nAreaexclude PRIV\n");
  const testing::ProcessResult run =
      RunProgram(VelkorBinary(), dir.path, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
  EXPECT_EQ(run.output,
            "Gelistet wuerden: UPLOAD (1), DOSUTIL (1), PACKER (1), SPIELE (1), GRAFIK (1),\n"
            "  TEXTE (1), MODEM (1), MAILBOXPROGRAMME (1), SOUND (2), OS2 (1), WINDOWS (1)\n"
            "Der Lauf wuerde 11 Areas mit 12 Dateien listen, davon 12 neue; 0 Fehler, "
            "0 Hinweise.\n");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace velkor
