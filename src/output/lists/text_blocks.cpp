/*
 * Builds the fixed parts of the text lists: the boxed banners, the frame around an area's name and
 * the column headings. Constant rows come ready from one shared set of strings, while rows with a
 * version, a credit, a day count or an area name are pieced together between matching side pieces.
 * Boxes and frames are 78 columns wide, and as code page 437 uses one byte for a column, string
 * sizes serve as widths here. The functions only append, so the caller decides when the string is
 * emptied and can join several blocks in it.
 */
#include "output/lists/text_blocks.h"

#include "text/cp437.h"
#include "text/format.h"

namespace velkor {

namespace {

// The rows as they look; converted to code page 437 once, on first use.
struct Rows {
  std::string doubleTop = Cp437("╔════════════════════════════════════════════════════════════════════════════╗");
  std::string doubleBottom = Cp437("╚════════════════════════════════════════════════════════════════════════════╝");
  // A narrow side piece takes 12 columns, which leaves 78 - 2 * 12 = 54 for the text between; the
  // wide ones take 16 and leave 46. The spaces in the texts put between them count on these
  // numbers.
  std::string narrowLeft = Cp437("║▓▓▓▓▓▓▓▓▓▒░");
  std::string narrowRight = Cp437("░▒▓▓▓▓▓▓▓▓▓║");
  std::string wideLeft = Cp437("║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░");
  std::string wideRight = Cp437("░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║");
  std::string legendPlus = Cp437("║▓▓▓▓▓▓▓▓▓▒░  Dateien der letzten 30 Tage sind mit '+' markiert.  ░▒▓▓▓▓▓▓▓▓▓║");
  std::string legendStar = Cp437("║▓▓▓▓▓▓▓▓▓▒░  Dateien der letzten  7 Tage sind mit '*' markiert.  ░▒▓▓▓▓▓▓▓▓▓║");
  std::string summaryTitle = Cp437("║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░         Gesamtuebersicht der Areas           ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║");
  // Plain ASCII has the same bytes in code page 437, so this needs no conversion.
  std::string summaryHeads = "Areaname    Beschreibung                                     Files     KBytes";
  std::string summaryHeadRule = Cp437("──────────  ──────────────────────────────────────────────── ─────     ──────");
  std::string summaryRule = Cp437("──────────────────────────────────────────────────────────────────────────────");
  std::string frameTop = Cp437("╒════════════════════════════════════════════════════════════════════════════╕");
  std::string frameBar = Cp437("│ ▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓▓▒▒▒▒░░░░▒▒▒▒▓▓▓▓▓▓▓▓▓ │");
  std::string frameBottom = Cp437("╘════════════════════════════════════════════════════════════════════════════╛");
  std::string frameEdge = Cp437("│");
  std::string columnHeads = "Filename     Bytes    Datum     Beschreibung";
  std::string columnRule = Cp437("──────────── ──────── ────────  ────────────────────────────────────────────── ");
};

const Rows& TheRows() {
  // Built on the first call, not during static initialisation at program start; the reference
  // stays good until the program ends.
  static const Rows rows;
  return rows;
}

void AppendRow(std::string& out, std::string_view row, std::string_view lineEnds = "\n") {
  out.append(row);
  out.append(lineEnds);
}

// A side piece, the credit centred in `width` columns (an odd blank to the
// right), and the matching side piece.
void AppendCreditRow(std::string& out, std::string_view left, std::size_t width,
                     std::string_view right) {
  // Sizes are unsigned, so a credit longer than `width` must give 0 here, not a huge wrapped
  // count. A credit of 21 in 54 columns leaves 33: 16 blanks before it and 17 after.
  const std::size_t spare = kCreditText.size() < width ? width - kCreditText.size() : 0;
  out.append(left);
  out.append(spare / 2, ' ');
  out.append(kCreditText);
  out.append(spare - spare / 2, ' ');
  out.append(right);
  out.append("\n");
}

// "║▓▓▓▓▓▓▓▓▓▒░      Fileliste erstellt von Velkor V 1.03  BETA      ░▒▓▓▓▓▓▓▓▓▓║"
void AppendOpeningHead(std::string& out) {
  // Leaves the box open: the caller adds its own rows and then doubleBottom.
  const Rows& rows = TheRows();
  AppendRow(out, "");
  AppendRow(out, rows.doubleTop);
  out.append(rows.narrowLeft);
  // These 38 columns and the 12 after the version fill the 54 when the version has four
  // characters, as "1.03" does; another length shifts the right side.
  out.append("      Fileliste erstellt von Velkor V ");
  out.append(VersionText());
  out.append("  BETA      ");
  AppendRow(out, rows.narrowRight);
  AppendCreditRow(out, rows.narrowLeft, 54, rows.narrowRight);
}

}  // namespace

void MainListBanner(std::string& out) {
  const Rows& rows = TheRows();
  AppendOpeningHead(out);
  AppendRow(out, rows.legendPlus);
  AppendRow(out, rows.legendStar);
  AppendRow(out, rows.doubleBottom, "\n\n");
}

void NewListBanner(std::string& out, std::int32_t newDays) {
  const Rows& rows = TheRows();
  AppendOpeningHead(out);
  // "║▓▓▓▓▓▓▓▓▓▒░           Neue Dateien seit   30 Tagen.              ░▒▓▓▓▓▓▓▓▓▓║"
  out.append(rows.narrowLeft);
  out.append("           Neue Dateien seit ");
  // 29 columns before the number, 4 for it and 21 after make the 54.
  AppendDecimalRight(out, std::int64_t{newDays}, 4);
  out.append(" Tagen.              ");
  AppendRow(out, rows.narrowRight);
  AppendRow(out, rows.doubleBottom, "\n\n");
}

void ClosingBanner(std::string& out) {
  const Rows& rows = TheRows();
  AppendRow(out, rows.doubleTop);
  // "║▓▓▓▓▓▓▓▓▓▓▓▓▓▒░  Fileliste erstellt von Velkor V 1.03  BETA  ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓║"
  out.append(rows.wideLeft);
  // 34 columns, four for a version such as "1.03" and 8 after it make the 46 between the wide
  // pieces.
  out.append("  Fileliste erstellt von Velkor V ");
  out.append(VersionText());
  out.append("  BETA  ");
  AppendRow(out, rows.wideRight);
  AppendCreditRow(out, rows.wideLeft, 46, rows.wideRight);
  AppendRow(out, rows.doubleBottom, "\n\n");
}

void SummaryBanner(std::string& out) {
  const Rows& rows = TheRows();
  AppendRow(out, rows.doubleTop);
  AppendRow(out, rows.summaryTitle);
  AppendRow(out, rows.doubleBottom, "\n\n\n");
}

void SummaryColumnHeader(std::string& out) {
  const Rows& rows = TheRows();
  AppendRow(out, rows.summaryHeads);
  AppendRow(out, rows.summaryHeadRule);
}

void SummaryRule(std::string& out) {
  AppendRow(out, TheRows().summaryRule);
}

void AreaFrame(std::string& out, std::string_view name, std::string_view description) {
  const Rows& rows = TheRows();
  AppendRow(out, rows.frameTop);
  AppendRow(out, rows.frameBar);
  AreaNameRow(out, name, description);
  AppendRow(out, rows.frameBar);
  AppendRow(out, rows.frameBottom, "\n\n");
}

void AreaNameRow(std::string& out, std::string_view name, std::string_view description) {
  const Rows& rows = TheRows();
  out.append(rows.frameEdge);
  out.append(" FileArea : ");
  out.append(name);
  out.append(" -> ");
  out.append(description);
  out.append("    ");
  // The fill puts the right edge under the frame's while the texts fit.
  const std::size_t textLength = name.size() + description.size();
  // Two edges and 20 fixed columns leave 56 of 78 for both texts: a name of 8 and a description of
  // 20 get 28 blanks. Longer texts are not cut but push the edge out, and the test keeps the
  // unsigned difference from wrapping.
  if (textLength < 56) out.append(56 - textLength, ' ');
  out.append(rows.frameEdge);
  out.append("\n");
}

void FileColumnHeader(std::string& out) {
  const Rows& rows = TheRows();
  AppendRow(out, rows.columnHeads);
  AppendRow(out, rows.columnRule, "\n\n");
}

}  // namespace velkor
