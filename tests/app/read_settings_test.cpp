/*
 * Checks how ReadSettings turns the bytes of a configuration file into a Settings value. Each text
 * goes through SettingsFrom, which puts it on disk as VELKOR.CFG and reads it back, so line ends,
 * NUL and Ctrl-Z take the same way as in a real file. Tables of text and expected value cover path
 * and number syntax; the other tests cover defaults, flags, repeated keys and unreadable paths.
 * The tests share no state, as each call works in a folder of its own.
 */
#include "app/read_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace velkor {
namespace {

// A failed read is reported but does not stop the test: the caller then gets default settings, so
// its own checks may fail as well.
Settings SettingsFrom(const std::string& configText) {
  testing::TempDir dir;
  testing::WriteFile(dir.path / "VELKOR.CFG", configText);
  std::optional<Settings> settings = ReadSettings((dir.path / "VELKOR.CFG").string());
  EXPECT_TRUE(settings.has_value());
  return settings.value_or(Settings{});
}

// The cases fit one rule: the character right after the key is dropped whatever it is, then blanks
// and tabs are skipped, and the rest of the line is the value. So "AreaDatei x" loses the "e" and
// gives "i x", while "AreaDat = area.dat" loses one blank and keeps the "=".
TEST(ReadSettings, PathValues) {
  struct Case {
    std::string config;
    std::string areaDatPath;
  };
  // The literal after \x1A is split because a hex escape would otherwise take in the "A" of
  // AreaDat. The NUL case passes its length of 14, since a string built from the bare literal
  // would end at the NUL.
  const std::vector<Case> cases = {
      {"AreaDat=C:\\MAX\\AREA.DAT\n", "C:\\MAX\\AREA.DAT"},
      {"AreaDat C:\\MAX\\AREA.DAT\n", "C:\\MAX\\AREA.DAT"},
      {"AreaDat\t   C:\\MAX\\AREA.DAT\n", "C:\\MAX\\AREA.DAT"},
      {"AreaDat = area.dat\n", "= area.dat"},          // only one separator is skipped
      {"   \tAreaDat area.dat\n", "area.dat"},          // indented key
      {"areadat area.dat\n", "area.dat"},              // any case
      {"AREADAT area.dat\n", "area.dat"},
      {"AreaDatXarea.dat\n", "area.dat"},              // the first value character is eaten
      {"AreaDatei x\n", "i x"},                        // a line that merely begins with a key
      {"AreaDat area.dat  \t\n", "area.dat  \t"},      // trailing blanks stay
      {"AreaDat\n", ""},
      {"AreaDat \n", ""},
      {"AreaDat", ""},
      {"AreaDat first-long-path.dat\nAreaDat b\n", "b"},  // later value wins, whole
      {"AreaDat area.dat", "area.dat"},                 // last line without line end
      {"AreaDat area.dat\r\n", "area.dat"},             // CR LF
      {"\x1A" "AreaDat area.dat\n", ""},                // Ctrl-Z ends the file
      {"AreaDat a\x1A\nAreaDat b\n", "a"},
      {"\x8EreaDat area.dat\n", ""},                   // an umlaut is not a letter to fold
      {"; AreaDat area.dat\n", ""},                     // comments are lines without a key
      {std::string("AreaDat ab\0cd\n", 14), "ab"},      // a NUL ends the line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsFrom(c.config).areaDatPath, c.areaDatPath) << "config: " << c.config;
  }
}

TEST(ReadSettings, LongPathIsKeptWhole) {
  const std::string path(300, 'p');
  EXPECT_EQ(SettingsFrom("Flistname " + path + "\n").mainListPath, path);
  // A line of more than 500 characters arrives in pieces: the value ends there.
  const std::string longer(600, 'q');
  // "Flistname " takes 10 of the 500 characters, which leaves 490 for the value. The other 110
  // come as a piece that begins with no key, so they neither extend nor replace it.
  EXPECT_EQ(SettingsFrom("Flistname " + longer + "\n").mainListPath, std::string(490, 'q'));
}

TEST(ReadSettings, AllKeysAndDefaults) {
  // An empty file is still a readable one: it yields the defaults, not a missing result.
  const Settings defaults = SettingsFrom("");
  EXPECT_EQ(defaults.areaDatPath, "");
  EXPECT_EQ(defaults.newDays, 30);
  EXPECT_FALSE(defaults.newListEnabled);
  EXPECT_FALSE(defaults.xferEnabled);
  EXPECT_FALSE(defaults.includeMode);

  // Repeated Areaexclude and Xfer lines add up in file order, unlike the path keys, where the
  // later line replaces the earlier.
  const Settings s = SettingsFrom(
      "AreaDat area.dat\nFlistname list.txt\nNeuFlistname neu.txt\nNeuTage 14 Tage\n"
      "Flistheader kopf.txt\nFlistdowner fuss.txt\nAreaexclude PRIV\nAreaexclude SYS\n"
      "Xfer 2400\nXfer 14400\nAreainclude UP\n");
  EXPECT_EQ(s.areaDatPath, "area.dat");
  EXPECT_EQ(s.mainListPath, "list.txt");
  EXPECT_EQ(s.newListPath, "neu.txt");
  EXPECT_TRUE(s.newListEnabled);
  EXPECT_EQ(s.newDays, 14);
  EXPECT_EQ(s.headerPath, "kopf.txt");
  EXPECT_EQ(s.footerPath, "fuss.txt");
  EXPECT_EQ(s.excludePrefixes, (std::vector<std::string>{"PRIV", "SYS"}));
  EXPECT_EQ(s.xferRates, (std::vector<std::uint16_t>{2400, 14400}));
  EXPECT_TRUE(s.xferEnabled);
  EXPECT_EQ(s.includePrefixes, (std::vector<std::string>{"UP"}));
  EXPECT_TRUE(s.includeMode);
}

TEST(ReadSettings, FlagsFollowTheirLines) {
  const Settings emptyNewList = SettingsFrom("NeuFlistname\n");
  EXPECT_TRUE(emptyNewList.newListEnabled);
  EXPECT_EQ(emptyNewList.newListPath, "");

  // A key without a value still adds an entry, here an empty prefix ahead of "A".
  const Settings emptyInclude = SettingsFrom("Areainclude\nAreainclude A\n");
  EXPECT_TRUE(emptyInclude.includeMode);
  EXPECT_EQ(emptyInclude.includePrefixes, (std::vector<std::string>{"", "A"}));

  // Text without digits counts as 0 and is stored as a rate, not skipped.
  const Settings lettersRate = SettingsFrom("Xfer fast\n");
  EXPECT_TRUE(lettersRate.xferEnabled);
  EXPECT_EQ(lettersRate.xferRates, (std::vector<std::uint16_t>{0}));

  // Sixty lines of each kind must all be kept, as must a prefix of 14 characters.
  std::string many;
  for (int i = 0; i < 60; ++i) many += "Areaexclude P" + std::to_string(i) + "\nXfer 300\n";
  const Settings manyLines = SettingsFrom(many);
  EXPECT_EQ(manyLines.excludePrefixes.size(), 60u);
  EXPECT_EQ(manyLines.xferRates.size(), 60u);
  EXPECT_EQ(SettingsFrom("Areaexclude ABCDEFGHIJKLMN\n").excludePrefixes,
            (std::vector<std::string>{"ABCDEFGHIJKLMN"}));
}

TEST(ReadSettings, Numbers) {
  struct Case {
    std::string config;
    std::int32_t newDays;
  };
  // A number is an optional sign with digits directly behind it, and reading stops at the first
  // other character: "14 Tage" is 14, "- 5" is 0. Values out of range stop at the 32-bit limits.
  // The lowest one is written as a subtraction because 2147483648 alone does not fit a 32-bit int.
  const std::vector<Case> cases = {
      {"NeuTage 14 Tage\n", 14},   {"NeuTage Tage\n", 0},       {"NeuTage -5\n", -5},
      {"NeuTage +7\n", 7},         {"NeuTage 007\n", 7},        {"NeuTage\n", 0},
      {"NeuTage 99999999999\n", 2147483647},
      {"NeuTage -99999999999\n", -2147483647 - 1},
      {"NeuTage 2147483647\n", 2147483647},
      {"NeuTage - 5\n", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsFrom(c.config).newDays, c.newDays) << c.config;
  }

  struct RateCase {
    std::string config;
    std::vector<std::uint16_t> rates;
  };
  // Rates are read as 32-bit numbers first and then cut to 16 bits: 67936 - 65536 = 2400, -5
  // becomes 65536 - 5 = 65531, and 99999999999 stops at 0x7FFFFFFF, whose low half is 65535.
  const std::vector<RateCase> rateCases = {
      {"Xfer240\n", {40}},                  // the first digit is the separator
      {"Xfer 960", {960}},                  // last line without line end
      {"Xfer 960\n", {960}},                // read once, not twice
      {"Xfer 67936\n", {2400}},             // modulo 65536
      {"Xfer 99999999999\n", {65535}},      // saturated, then the low 16 bits
      {"Xfer -5\n", {65531}},
      {"xfer 300\nXFER 1200\n", {300, 1200}},
  };
  for (const RateCase& c : rateCases) {
    EXPECT_EQ(SettingsFrom(c.config).xferRates, c.rates) << c.config;
  }
}

TEST(ReadSettings, CrLfAndLfGiveTheSameSettings) {
  // The blank after "P" is deliberate: dropping the CR must not take the blank before it along.
  const std::string lf = "AreaDat a.dat\nFlistname l.txt\nXfer 2400\nAreaexclude P \n";
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const Settings a = SettingsFrom(lf);
  const Settings b = SettingsFrom(crlf);
  EXPECT_EQ(a.areaDatPath, b.areaDatPath);
  EXPECT_EQ(a.mainListPath, b.mainListPath);
  EXPECT_EQ(a.xferRates, b.xferRates);
  EXPECT_EQ(b.excludePrefixes, (std::vector<std::string>{"P "}));
}

TEST(ReadSettings, MissingFileOrFolderCannotBeRead) {
  testing::TempDir dir;
  EXPECT_FALSE(ReadSettings((dir.path / "NONE.CFG").string()).has_value());
  // A folder can be opened for reading on some systems and fails only at the first read, so it
  // needs its own check beside the missing file.
  EXPECT_FALSE(ReadSettings(dir.path.string()).has_value());
}

TEST(ReadSettings, SiteAndCatalogueKeys) {
  const Settings none = SettingsFrom("AreaDat A\n");
  EXPECT_FALSE(none.siteEnabled);
  EXPECT_EQ(none.siteTitle, "Dateiliste");
  EXPECT_FALSE(none.catalogueEnabled);
  EXPECT_TRUE(none.weblinks.empty());
  EXPECT_FALSE(none.siteAddressGiven);

  // The address loses its trailing blanks and tabs, which a path value keeps. A Weblink line needs
  // two parts parted by a blank or tab; the last two lines have fewer and add nothing. The title
  // keeps its inner blanks and the byte 0x84 unchanged.
  const Settings settings = SettingsFrom(
      "HtmlOrdner /srv/www/dateien\n"
      "HtmlTitel Die \x84lteste Mailbox\n"
      "JsonListe katalog.json\n"
      "HtmlAdresse https://bbs.example/dateien \t \n"
      "Weblink D:\\FILES\\ https://bbs.example/files/\n"
      "weblink E:\\\thttp://cd.example/  \n"
      "Weblink nur-ein-teil\n"
      "Weblink\n");
  EXPECT_TRUE(settings.siteEnabled);
  EXPECT_EQ(settings.siteFolder, "/srv/www/dateien");
  EXPECT_EQ(settings.siteTitle, "Die \x84lteste Mailbox");
  EXPECT_TRUE(settings.siteAddressGiven);
  EXPECT_EQ(settings.siteAddress, "https://bbs.example/dateien");
  EXPECT_TRUE(settings.catalogueEnabled);
  EXPECT_EQ(settings.cataloguePath, "katalog.json");
  // This one must stop the test, as the checks below index both elements.
  ASSERT_EQ(settings.weblinks.size(), 2u);
  EXPECT_EQ(settings.weblinks[0].pathPrefix, "D:\\FILES\\");
  EXPECT_EQ(settings.weblinks[0].urlPrefix, "https://bbs.example/files/");
  EXPECT_EQ(settings.weblinks[1].pathPrefix, "E:\\");
  EXPECT_EQ(settings.weblinks[1].urlPrefix, "http://cd.example/");

  // An empty value is still a line the check can name.
  const Settings empty = SettingsFrom("htmladresse\n");
  EXPECT_TRUE(empty.siteAddressGiven);
  EXPECT_EQ(empty.siteAddress, "");
}

}  // namespace
}  // namespace velkor
