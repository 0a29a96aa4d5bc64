// Whole runs that write the catalogue: a small board whose catalogue is
// written out by hand, and the sample board's catalogue checked against the
// published schema and RapidJSON's reader.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board_builder/board_builder.h"
#include "support/catalogue_checks.h"
#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor::end_to_end {
namespace {

namespace fs = std::filesystem;
using testing::CompactJson;

// Run on 15 June 2026. UTIL has a file of the last 7 days, one of the last
// 30, an old one and one whose packed date is month 13; LEER has no files;
// KURZ's FILES.DMP breaks off in its second entry; OHNE has no description
// and FEHLT no FILES.DAT, so neither is listed.
TEST(CatalogueEndToEnd, SmallBoardAsWrittenByHand) {
  testing::TempDir dir;
  const Outcome outcome = RunBoard(dir.path, R"~(
    area UTIL
      desc Werkzeuge für DOS ░▒▓
      download D:\FILES\UTIL\
      listpath util/UTIL.BBS
      file UTILS.ZIP
        size 100000
        date 1995-03-14
        desc Sammlung kleiner Hilfsprogramme
      file GRÖSSE&CO.ZIP
        size 4294967295
        date today-3
        desc Größte "Datei" mit \\ und ☺
      file ALT.ZIP
        size 0
        date today-20
      file KAPUTT.ZIP
        size 1
        dosdate 0x1FA0
        desc Monat 13
    area LEER
      desc Keine Dateien
      download leer/
    area KURZ
      desc FILES.DMP zu kurz
      download kurz/
      dmpcut 14
      file A.TXT
        size 10
        desc Erste
      file B.TXT
        size 20
        desc Zweite
      file C.TXT
        size 30
        desc Dritte
    area OHNE
      download ohne/
      file X.ZIP
    area FEHLT
      desc Fehlt
      download fehlt/
      nodat
  )~",
                                   "AreaDat   AREA.DAT\n"
                                   "Flistname LISTE.TXT\n"
                                   "JsonListe KATALOG.JSON\n"
                                   "Xfer 2400\n"
                                   "Xfer 1\n"
                                   "Weblink D:\\FILES\\ https://example.org/dateien/\n");

  EXPECT_EQ(outcome.run.status, 0);
  EXPECT_EQ(outcome.run.output, ConsoleBanner() + testing::Cp437Bytes(
                                    "Bearbeite ... Werkzeuge für DOS ░▒▓\n"
                                    "Bearbeite ... Keine Dateien\n"
                                    "Bearbeite ... FILES.DMP zu kurz\n"
                                    "kurz/FILES.DMP ist unvollstaendig! \n"
                                    "fehlt/FILES.DAT nicht gefunden! \n") +
                                    ConsoleEnd());

  // At the rate 1 a second holds 2/17 bytes, so 4294967295 bytes need more
  // seconds than the list can show: "?" there, null here.
  const std::string catalogue = testing::ReadFile(dir.path / "KATALOG.JSON");
  EXPECT_EQ(catalogue, CompactJson(R"~(
    { "format": "velkor-katalog", "formatVersion": 1, "generator": "Velkor 1.03",
      "date": "2026-06-15", "newDays": 30, "xferRates": [2400, 1],
      "areas": [
        { "name": "UTIL", "description": "Werkzeuge für DOS ░▒▓", "downloadPath": "D:\\FILES\\UTIL\\",
          "files": [
            { "name": "UTILS.ZIP", "size": 100000, "date": "1995-03-14", "dosDate": 7790,
              "marker": "", "new": false, "description": "Sammlung kleiner Hilfsprogramme",
              "transferSeconds": [355, 850000],
              "url": "https://example.org/dateien/UTIL/UTILS.ZIP" },
            { "name": "GRÖSSE&CO.ZIP", "size": 4294967295, "date": "2026-06-12", "dosDate": 23756,
              "marker": "*", "new": true, "description": "Größte \"Datei\" mit \\ und \u0001",
              "transferSeconds": [15211343, null],
              "url": "https://example.org/dateien/UTIL/GR%C3%96SSE%26CO.ZIP" },
            { "name": "ALT.ZIP", "size": 0, "date": "2026-05-26", "dosDate": 23738,
              "marker": "+", "new": true, "description": "",
              "transferSeconds": [1, 1],
              "url": "https://example.org/dateien/UTIL/ALT.ZIP" },
            { "name": "KAPUTT.ZIP", "size": 1, "date": null, "dosDate": 8096,
              "marker": "", "new": false, "description": "Monat 13",
              "transferSeconds": [1, 9],
              "url": "https://example.org/dateien/UTIL/KAPUTT.ZIP" }
          ],
          "fileCount": 4, "bytes": 4295067296, "complete": true },
        { "name": "LEER", "description": "Keine Dateien", "downloadPath": "leer/",
          "files": [],
          "fileCount": 0, "bytes": 0, "complete": true },
        { "name": "KURZ", "description": "FILES.DMP zu kurz", "downloadPath": "kurz/",
          "files": [
            { "name": "A.TXT", "size": 10, "date": "2026-06-15", "dosDate": 23759,
              "marker": "*", "new": true, "description": "Erste", "transferSeconds": [1, 85] },
            { "name": "B.TXT", "size": 20, "date": "2026-06-15", "dosDate": 23759,
              "marker": "*", "new": true, "description": "Z", "transferSeconds": [1, 170] },
            { "name": "C.TXT", "size": 30, "date": "2026-06-15", "dosDate": 23759,
              "marker": "*", "new": true, "description": "", "transferSeconds": [1, 255] }
          ],
          "fileCount": 3, "bytes": 60, "complete": false }
      ],
      "fileCount": 7, "bytes": 4295067356 }
  )~") + "\n");

  // The same figures as the main list.
  for (const char* line : {"( *** Gesamt : 4295067296 Bytes in 4 Dateien *** )",
                           "( *** Gesamt : 0 Bytes in 0 Dateien *** )",
                           "( *** Gesamt : 60 Bytes in 3 Dateien *** )",
                           "355 sec ; 1 - 850000 sec )",
                           "15211343 sec ; 1 - ? sec )"}) {
    EXPECT_NE(outcome.mainList.find(line), std::string::npos) << line;
  }
  const testing::ProcessResult valid = testing::ValidateCatalogues({dir.path / "KATALOG.JSON"});
  EXPECT_EQ(valid.status, 0) << valid.output << valid.errors;
}

TEST(CatalogueEndToEnd, SampleBoardFollowsTheSchema) {
  testing::TempDir dir;
  const fs::path demo = testing::SourceFolder() / "examples/demo";
  ASSERT_EQ(board::BuildBoard(testing::ReadFile(demo / "board.txt"), dir.path, Today()), "");
  for (const char* name : {"VELKOR.CFG", "KOPF.TXT", "FUSS.TXT"}) {
    fs::copy_file(demo / name, dir.path / name);
  }
  const testing::ProcessResult run =
      testing::RunProgram(testing::VelkorBinary(), dir.path, {"VELKOR.CFG"}, TodayEpoch());
  ASSERT_EQ(run.status, 0) << run.output;

  const std::string catalogue = testing::ReadFile(dir.path / "KATALOG.JSON");
  EXPECT_EQ(testing::JsonReaderComplaint(catalogue), "");
  const testing::ProcessResult valid = testing::ValidateCatalogues({dir.path / "KATALOG.JSON"});
  EXPECT_EQ(valid.status, 0) << valid.output << valid.errors;
  EXPECT_EQ(valid.output, "");

  // The areas of the lists, PRIVAT left out by Areaexclude, LEER without a
  // description and CDROM without FILES.DMP.
  rapidjson::Document document;
  document.Parse(catalogue.c_str(), catalogue.size());
  ASSERT_TRUE(document.IsObject());
  std::vector<std::string> names;
  for (const rapidjson::Value& area : document["areas"].GetArray()) {
    names.emplace_back(area["name"].GetString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"UPLOAD", "DOSUTIL", "PACKER", "SPIELE", "OS2",
                                             "MAILER", "TEXTE"}));
  EXPECT_EQ(document["fileCount"].GetUint64(), 22u);
}

}  // namespace
}  // namespace velkor::end_to_end
