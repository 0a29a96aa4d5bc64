#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "entries/calendar_date.h"

namespace velkor {

// The names of the two kinds of pager, for a screen reader.
inline constexpr std::string_view kAreaPagesLabel = "Seiten dieser Area";
inline constexpr std::string_view kNewFilesPagesLabel = "Seiten der neuen Dateien";

// The fixed pieces of the site's pages. Each appends UTF-8 markup to `out`;
// texts from the board come in already escaped (see html_text.h).

// What the head of a page says, as HTML text.
struct PageHead {
  std::string_view titleHtml;
  std::string_view descriptionHtml;  // what the page lists, for search engines
  std::string_view feedTitleHtml;    // empty: the page does not point to the feed
  bool searchScript = false;         // the search page: its script and its queries allowed
};

// The document up to the opening <body>: UTF-8, German, the viewport, a
// policy that allows the inline stylesheet and nothing else, the title,
// the description, and a link to the feed.
void AppendPageStart(std::string& out, const PageHead& head);

// ", Seite 2 von 3." for a page of several, "." for the only one.
void AppendPageOfPages(std::string& out, std::uint64_t page, std::uint64_t pageCount);

// "Dateien der letzten 30 Tage".
void AppendNewDays(std::string& out, std::int32_t newDays);

// The links to the index and the new-files page at the top of a page.
void AppendSiteLinks(std::string& out);

// What '*' and '+' mean, and the transfer column when there is one.
void AppendLegend(std::string& out, bool withTransferTimes);

// The links between the pages of an area or of the new files, named by
// `label` for a screen reader; nothing for a list of one page.
void AppendPager(std::string& out, std::string_view base, std::uint64_t page,
                 std::uint64_t pageCount, std::string_view label);

// A file table up to its first row: Datei, Größe, Datum, Beschreibung and,
// with rates, Übertragung; an area's table (Start) has its rows in groups
// (kRowsPerGroup); the table of the newest files has its own class and names
// each file's Area after it.
void AppendFileTableStart(std::string& out, bool withTransferTimes);
void AppendFileTableHead(std::string& out, bool withTransferTimes);  // without <tbody>
void AppendNewestTableStart(std::string& out, bool withTransferTimes);

// The rows of one area in the one table of a new-files page: its own row
// group, headed by the area's name (a link, as HTML) and description, with
// "(Fortsetzung)" where the area began on an earlier page.
void AppendAreaGroupStart(std::string& out, std::string_view nameLinkHtml,
                          std::string_view aboutHtml, bool continued, bool withTransferTimes);
void AppendAreaGroupEnd(std::string& out);

// The rows of an area's page come in groups of this many, each its own
// row group.
inline constexpr std::uint64_t kRowsPerGroup = 100;

// The word at the top of an area's page when no Weblink reaches its folder,
// so that none of its files has a link.
void AppendNotOnTheWebNote(std::string& out);

// The word below a page's table when `count` of its files are missing from
// their folder; their rows are marked.
void AppendMissingFilesNote(std::string& out, std::uint64_t count);

// A file table's only row when it has no file.
void AppendNoFilesRow(std::string& out, bool withTransferTimes);

// The end of a file table.
void AppendFileTableEnd(std::string& out);

// The end of a file table with "Gesamt: 1,3 MB in 3 Dateien" as its last row.
void AppendFileTableEndWithTotals(std::string& out, bool withTransferTimes,
                                  std::uint64_t byteTotal, std::uint64_t fileCount);

// The end of <main>, the program and the run's date, and the end of the document.
void AppendPageEnd(std::string& out, const CalendarDate& runDate);

}  // namespace velkor
