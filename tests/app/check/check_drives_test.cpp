// A board copied from DOS with its drive paths and no Laufwerk line: the
// check names the line to add, with the folder where the drive seems to
// be; a relative area file that is not found says where it was looked for.
#include <gtest/gtest.h>

#include <filesystem>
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

// The area file in D:\MAX\, drive D copied to the test's folder with its
// names in lower case; drive E (a CD) is not there.
const char kAreas[] =
    "areafile max/AREA.DAT\n"
    "area UPLOAD\n"
    "  desc Uploads\n"
    "  download D:\\FILES\\UPLOAD\\\n"
    "  nodatabase\n"
    "area TOOLS\n"
    "  desc Werkzeuge\n"
    "  download D:\\FILES\\TOOLS\\\n"
    "  nodatabase\n"
    "area CDROM\n"
    "  desc CD-ROM\n"
    "  download E:\\\n"
    "  nodatabase\n";
const char kDriveD[] =
    "areafile unused.dat\n"
    "area x\n"
    "  download files/upload/\n"
    "  file KLEIN.ZIP\n"
    "    desc Klein\n";

TEST(CheckDrives, AnUnmappedDriveGetsTheLineToAdd) {
  TempDir dir;
  ASSERT_EQ(board::BuildBoard(kAreas, dir.path, end_to_end::Today()), "");
  ASSERT_EQ(board::BuildBoard(kDriveD, dir.path, end_to_end::Today()), "");
  WriteFile(dir.path / "V.CFG", "AreaDat max/AREA.DAT\nFlistname L.TXT\n");
  const testing::ProcessResult run =
      RunProgram(VelkorBinary(), dir.path, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
  const std::string d = std::filesystem::canonical(dir.path).string();
  EXPECT_EQ(run.output,
            "V.CFG:1: Hinweis: das Laufwerk D: ist keinem Ordner zugeordnet "
            "(D:\\FILES\\UPLOAD\\FILES.DAT); dort liegt es wohl; es fehlt die Zeile: "
            "Laufwerk D: " + d + "\n"
            "V.CFG:1: Hinweis: Area UPLOAD: D:\\FILES\\UPLOAD\\FILES.DAT nicht gefunden\n"
            "V.CFG:1: Hinweis: Area TOOLS: D:\\FILES\\TOOLS\\FILES.DAT nicht gefunden\n"
            "V.CFG:1: Hinweis: das Laufwerk E: ist keinem Ordner zugeordnet (E:\\FILES.DAT); "
            "es fehlt eine Zeile wie: Laufwerk E: /pfad/zum/laufwerk\n"
            "V.CFG:1: Hinweis: Area CDROM: E:\\FILES.DAT nicht gefunden\n"
            "V.CFG:1: Fehler: keine Area wuerde gelistet\n"
            "1 Fehler, 5 Hinweise: der Lauf wuerde durchlaufen, aber nicht wie gedacht.\n");
  EXPECT_EQ(run.status, 1);

  // With the line the check named, UPLOAD is listed.
  WriteFile(dir.path / "V.CFG",
            "AreaDat max/AREA.DAT\nFlistname L.TXT\nLaufwerk D: " + d + "\nAreaexclude CD\n");
  const testing::ProcessResult mapped =
      RunProgram(VelkorBinary(), dir.path, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
  EXPECT_EQ(mapped.output,
            "V.CFG:1: Hinweis: Area TOOLS: " + d + "/FILES/TOOLS/FILES.DAT nicht gefunden\n"
            "Gelistet wuerden: UPLOAD (1)\n"
            "Der Lauf wuerde 1 Areas mit 1 Dateien listen, davon 1 neue; 0 Fehler, 1 Hinweis.\n");
  EXPECT_EQ(mapped.status, 0);
}

TEST(CheckDrives, ARelativeAreaFileSaysWhereItWasLookedFor) {
  TempDir dir;
  WriteFile(dir.path / "V.CFG", "AreaDat AREA.DAT\nFlistname L.TXT\n");
  const testing::ProcessResult run =
      RunProgram(VelkorBinary(), dir.path, {"--check", "V.CFG"}, end_to_end::TodayEpoch());
  EXPECT_EQ(run.output, "V.CFG:1: Fehler: die Areadatei AREA.DAT ist nicht zu oeffnen "
                        "(gesucht im Ordner " + std::filesystem::canonical(dir.path).string() + ")\n"
                        "1 Fehler, 0 Hinweise: der Lauf wuerde mit Rueckgabewert 1 enden.\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace velkor
