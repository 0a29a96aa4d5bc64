/*
 * Appends the rows of the site's file and area tables, and the start and end of the area table, to
 * a string the caller owns. A file's row is built in two halves: AppendNameCell opens it and
 * AppendFileCells closes it, and AppendNewestRow puts an area cell between them. Area rows and the
 * totals row share AppendFigureCells, so their columns agree. Names and descriptions pass through
 * AppendHtmlText and link targets through AppendHtmlUrl, while row ids go in as they come. Nothing
 * is remembered between calls, so the caller keeps the order of table start, rows and end.
 */
#include "output/site/site_rows.h"

#include <cstring>

#include "entries/dos_date.h"
#include "entries/transfer_note.h"
#include "entries/weblink.h"
#include "output/site/german_format.h"
#include "output/site/html_text.h"
#include "output/site/readable_figures.h"
#include "text/decimal_digits.h"
#include "text/format.h"

namespace velkor {

namespace {

// The marker as the lists show it, and in words for a screen reader.
void AppendAgeMarker(std::string& out, char marker) {
  // Any other marker adds nothing, and the date stands alone.
  if (marker == '*') {
    out.append("<span class=\"mark\" aria-hidden=\"true\">*</span>"
               "<span class=\"sr\"> (letzte 7 Tage)</span>");
  } else if (marker == '+') {
    out.append("<span class=\"mark\" aria-hidden=\"true\">+</span>"
               "<span class=\"sr\"> (letzte 30 Tage)</span>");
  }
}

void AppendTransferTimes(std::string& out, std::uint32_t size,
                         const std::vector<std::uint16_t>& rates) {
  // One span per rate, in the order of the settings, each beginning with its rate so that it can
  // be read without a heading.
  out.append("<td class=\"xfer\">");
  for (std::size_t i = 0; i < rates.size(); ++i) {
    if (i > 0) out.push_back(' ');
    const std::optional<std::int32_t> seconds = TransferSeconds(size, rates[i]);
    // A rate without a usable time still gets its span, with a question mark. The test for a
    // negative value must come before the cast below, which would turn -1 into
    // 18446744073709551615.
    if (!seconds || *seconds < 0) {
      out.append("<span>");
      AppendDecimal(out, std::uint64_t{rates[i]});
      out.append(": ?</span>");
      continue;
    }
    const auto exact = static_cast<std::uint64_t>(*seconds);
    if (IsReadableDurationExact(exact)) {
      out.append("<span>");
    } else {
      out.append("<span title=\"");
      AppendExactDuration(out, exact);
      out.append("\">");
    }
    AppendDecimal(out, std::uint64_t{rates[i]});
    out.append(": ");
    AppendReadableDuration(out, exact);
    out.append("</span>");
  }
  out.append("</td>");
}

// Names of up to 12 characters, as DOS made them, never break; a longer one
// may, so that it cannot widen the page.
constexpr std::size_t kLongestUnbrokenName = 12;

// The opening tag of a name's cell of class `kind`.
void AppendNameCellStart(std::string& out, std::string_view kind, std::string_view cp437Name) {
  // The tag is left without its closing bracket so that a caller can add attributes, as
  // AppendNewestRow does with data-label. The length is taken from the CP437 name, one byte a
  // character, before escaping can lengthen it: ABCDEFGH.ZIP has 12 and stays unbroken,
  // LANGERNAME.ZIP has 14 and gets the class long.
  out.append("<td class=\"").append(kind);
  if (cp437Name.size() > kLongestUnbrokenName) out.append(" long");
  out.append("\"");
}

// The start of a file's row up to its name's cell, with the name as a link
// to `url` when there is one.
void AppendNameCell(std::string& out, std::string_view cp437Name,
                    std::optional<std::string_view> url, const RowPlace& place = {}) {
  out.append("<tr");
  if (!place.id.empty()) out.append(" id=\"").append(place.id).append("\"");
  // The row carries only the class; the word "(fehlt)" after the name comes from the stylesheet's
  // rule for .miss, so the two must change together.
  if (place.missing) out.append(" class=\"miss\"");
  out.push_back('>');
  AppendNameCellStart(out, "name", cp437Name);
  out.push_back('>');
  if (url) {
    out.append("<a href=\"");
    AppendHtmlUrl(out, *url);
    out.append("\">");
    AppendHtmlText(out, cp437Name);
    out.append("</a>");
  } else {
    AppendHtmlText(out, cp437Name);
  }
  // The visible text is just a number sign, so the aria-label says where the link leads.
  if (!place.areaRow.empty()) {
    out.append(" <a class=\"at\" href=\"");
    AppendHtmlUrl(out, place.areaRow);
    out.append("\" aria-label=\"Zeile in der Area\">#</a>");
  }
  out.append("</td>");
}

// The rest of a file's row after its name (and area).
void AppendFileCells(std::string& out, std::uint32_t size, std::uint16_t packedDate, char marker,
                     std::string_view description, const std::vector<std::uint16_t>& rates) {
  // The exact size as the cell's title: no element of its own.
  out.append("<td class=\"num size\"");
  // The title is an attribute of the cell, so it has to be written before the bracket that closes
  // the tag.
  if (!IsReadableSizeExact(size)) {
    out.append(" title=\"");
    AppendExactSize(out, size);
    out.push_back('"');
  }
  out.push_back('>');
  AppendReadableSize(out, size);
  out.append("</td><td class=\"date\">");
  AppendPackedDateText(out, packedDate);
  AppendAgeMarker(out, marker);
  out.append("</td><td class=\"desc\">");
  AppendHtmlText(out, description);
  out.append("</td>");
  // Without rates the cell is left out altogether, not left empty. The table's head must be
  // started with the matching withTransferTimes, or heads and cells no longer line up.
  if (!rates.empty()) AppendTransferTimes(out, size, rates);
  out.append("</tr>\n");
}

// The label repeats the column's heading because the stylesheet hides the table head on narrow
// screens and shows data-label before the value instead.
void AppendCount(std::string& out, std::string_view label, std::uint64_t value) {
  out.append("<td class=\"num\" data-label=\"").append(label).append("\">");
  AppendGroupedDecimal(out, value);
  out.append("</td>");
}

// The order of these four cells must stay that of the last four headings in AppendAreaTableStart:
// Dateien, Größe, Neu, Neueste.
void AppendFigureCells(std::string& out, const AreaFigures& figures) {
  AppendCount(out, "Dateien", figures.fileCount);
  out.append("<td class=\"num\" data-label=\"Größe\">");
  AppendSize(out, figures.byteTotal);
  out.append("</td>");
  AppendCount(out, "Neu", figures.newCount);
  out.append("<td class=\"date\" data-label=\"Neueste\">");
  if (figures.newestDate) {
    AppendPackedDate(out, *figures.newestDate);
  } else {
    out.append("–");
  }
  out.append("</td>");
}

}  // namespace

void AppendSize(std::string& out, std::uint64_t bytes) {
  // The span exists only to carry the title, so an exact size is written as plain text.
  // AppendFileCells does without the span by putting the title on its cell.
  if (IsReadableSizeExact(bytes)) {
    AppendReadableSize(out, bytes);
    return;
  }
  out.append("<span title=\"");
  AppendExactSize(out, bytes);
  out.append("\">");
  AppendReadableSize(out, bytes);
  out.append("</span>");
}

void AppendAreaName(std::string& out, std::string_view cp437Name) {
  if (cp437Name.empty()) {
    out.append("(ohne Namen)");
  } else {
    AppendHtmlText(out, cp437Name);
  }
}

void AppendPackedDate(std::string& out, std::uint16_t packedDate) {
  const std::optional<CalendarDate> date = CalendarDateOf(packedDate);
  // The offsets below fit only a year of exactly four digits. Any other real date takes the
  // general way further down, and no date at all ends in the dash.
  if (date && date->year >= 1000 && date->year <= 9999) {
    // A year of four digits, as every packed date has: the element in one piece.
    static constexpr std::string_view kElement = "<time datetime=\"YYYY-MM-DD\">DD.MM.YYYY</time>";
    // Sized without a terminating NUL, so the append below must give the length.
    char element[kElement.size()];
    std::memcpy(element, kElement.data(), kElement.size());
    const auto year = static_cast<unsigned>(date->year);
    const auto month = static_cast<unsigned>(date->month);
    const auto day = static_cast<unsigned>(date->day);
    // For 14 March 1995 the datetime value gets 19 and 95 at 16 and 18, 03 at 21 and 14 at 24,
    // which reads 1995-03-14. The visible text then gets 14 at 28, 03 at 31, and 19 and 95 at 34
    // and 36, which reads 14.03.1995. A change to the template's text moves all of these offsets.
    PutTwoDigits(element + 16, year / 100);
    PutTwoDigits(element + 18, year % 100);
    PutTwoDigits(element + 21, month);
    PutTwoDigits(element + 24, day);
    PutTwoDigits(element + 28, day);
    PutTwoDigits(element + 31, month);
    PutTwoDigits(element + 34, year / 100);
    PutTwoDigits(element + 36, year % 100);
    out.append(element, kElement.size());
    return;
  }
  if (date) {
    out.append("<time datetime=\"");
    AppendIsoDate(out, *date);
    out.append("\">");
    AppendGermanDate(out, *date);
    out.append("</time>");
    return;
  }
  // No real day (month 15, 30 February): nothing a caller could take for a date.
  out.append("–");
}

void AppendPackedDateText(std::string& out, std::uint16_t packedDate) {
  // The same three cases as in AppendPackedDate, with offsets into the shorter text: the day at 0,
  // the month at 3, the halves of the year at 6 and 8. A change to how one of them shows a date
  // belongs in the other too.
  const std::optional<CalendarDate> date = CalendarDateOf(packedDate);
  if (date && date->year >= 1000 && date->year <= 9999) {
    static constexpr std::string_view kText = "DD.MM.YYYY";
    char text[kText.size()];
    std::memcpy(text, kText.data(), kText.size());
    const auto year = static_cast<unsigned>(date->year);
    PutTwoDigits(text, static_cast<unsigned>(date->day));
    PutTwoDigits(text + 3, static_cast<unsigned>(date->month));
    PutTwoDigits(text + 6, year / 100);
    PutTwoDigits(text + 8, year % 100);
    out.append(text, kText.size());
    return;
  }
  if (date) {
    AppendGermanDate(out, *date);
    return;
  }
  // No real day (month 15, 30 February): nothing a caller could take for a date.
  out.append("–");
}

void AppendFileRow(std::string& out, const FileEntry& entry, const FileAge& age,
                   std::optional<std::string_view> url, const Settings& settings,
                   const RowPlace& place) {
  AppendNameCell(out, entry.record.name, url, place);
  AppendFileCells(out, entry.record.size, PackedDate(entry.record.stamp), age.marker,
                  entry.description, settings.xferRates);
}

void AppendNewestRow(std::string& out, const NewestFile& file,
                     const std::vector<std::uint16_t>& rates) {
  // The place is left at its default, so this row has no id, no mark for a missing file and no
  // link after the name; the area cell links to the file's row instead.
  AppendNameCell(out, file.name, file.url);
  AppendNameCellStart(out, "area", file.areaName);
  out.append(" data-label=\"Area\"><a href=\"");
  AppendHtmlUrl(out, file.areaPage);
  // Added after the page name has been escaped, so the number sign stays a fragment separator.
  // Without a row id the link leads to the page as a whole.
  if (!file.rowId.empty()) out.append("#").append(file.rowId);
  out.append("\">");
  AppendAreaName(out, file.areaName);
  out.append("</a></td>");
  AppendFileCells(out, file.size, file.packedDate, file.marker, file.description, rates);
}

void AppendAreaTableStart(std::string& out) {
  // The body is left open here; AppendAreaRow fills it and AppendAreaTableEnd closes it.
  out.append(
      "<table class=\"areas\">\n"
      "<thead><tr><th scope=\"col\">Area</th><th scope=\"col\">Beschreibung</th>"
      "<th scope=\"col\" class=\"num\">Dateien</th><th scope=\"col\" class=\"num\">Größe</th>"
      "<th scope=\"col\" class=\"num\">Neu</th><th scope=\"col\" class=\"date\">Neueste</th>"
      "</tr></thead>\n<tbody>\n");
}

void AppendAreaRow(std::string& out, const AreaRecord& area, std::string_view firstPage,
                   const AreaFigures& figures) {
  out.append("<tr>");
  // An area's name follows the same limit of 12 characters as a file's, so a long one may break.
  AppendNameCellStart(out, "name", area.name);
  out.append("><a href=\"");
  AppendHtmlUrl(out, firstPage);
  out.append("\">");
  AppendAreaName(out, area.name);
  out.append("</a></td><td class=\"desc\">");
  AppendHtmlText(out, area.description);
  out.append("</td>");
  AppendFigureCells(out, figures);
  out.append("</tr>\n");
}

void AppendAreaTableEnd(std::string& out, const AreaFigures& totals) {
  // The empty description cell keeps the totals under their own columns.
  out.append("</tbody>\n<tfoot><tr><td class=\"name\">Gesamt</td><td class=\"desc\"></td>");
  AppendFigureCells(out, totals);
  out.append("</tr></tfoot>\n</table>\n");
}

}  // namespace velkor
