// The header and footer as a sysop saved them: the lists take the bytes as
// they are, the site shows UTF-8 as UTF-8 and leaves colour sequences out.
#include <gtest/gtest.h>

#include <string>

#include "support/end_to_end.h"
#include "support/test_support.h"

namespace velkor {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr char kBoard[] = R"~(
  area UPLOAD
    desc Uploads
    download up/
    file NEU.ZIP
      desc Neu
)~";

TEST(SiteTexts, Utf8HeaderAndColouredFooter) {
  TempDir dir;
  const std::string header = "Gr\u00FC\u00DFe \u2013 Box\n";
  const std::string footer = "\x1B[1;33mGelb\x1B[0m\n";
  WriteFile(dir.path / "KOPF.TXT", header);
  WriteFile(dir.path / "FUSS.TXT", footer);
  const end_to_end::Outcome outcome = end_to_end::RunBoard(
      dir.path, kBoard,
      "AreaDat AREA.DAT\nFlistname LISTE.TXT\nFlistheader KOPF.TXT\nFlistdowner FUSS.TXT\n"
      "HtmlOrdner www\n");
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.output;
  const std::string index = ReadFile(dir.path / "www/index.html");
  EXPECT_NE(index.find("<pre class=\"text\">\n" + header + "</pre>"), std::string::npos);
  EXPECT_NE(index.find("<pre class=\"text\">\nGelb\n</pre>"), std::string::npos);
  EXPECT_EQ(index.find('\x1B'), std::string::npos);
  EXPECT_EQ(index.find("\u2190["), std::string::npos);
  // The lists keep both as written.
  EXPECT_NE(outcome.mainList.find("Gr\u00FC\u00DFe \u2013 Box"), std::string::npos);
  EXPECT_NE(outcome.mainList.find("\x1B[1;33mGelb\x1B[0m"), std::string::npos);
}

}  // namespace
}  // namespace velkor
