#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "entries/calendar_date.h"

namespace velkor {

// The fixed pieces of the site's pages. Each appends UTF-8 markup to `out`;
// texts from the board come in already escaped (see html_text.h).

// The document up to the opening <body>: UTF-8, German, the viewport, a
// policy that allows the inline stylesheet and nothing else, the title.
void AppendPageStart(std::string& out, std::string_view titleHtml);

// The links to the index and the new-files page at the top of a page.
void AppendSiteLinks(std::string& out);

// What '*' and '+' mean, and the transfer column when there is one.
void AppendLegend(std::string& out, bool withTransferTimes);

// The links between an area's pages; nothing for an area of one page.
void AppendPager(std::string& out, std::string_view base, std::uint64_t page,
                 std::uint64_t pageCount);

// A file table up to its first row: Datei, Größe, Datum, Beschreibung and,
// with rates, Übertragung.
void AppendFileTableStart(std::string& out, bool withTransferTimes);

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
