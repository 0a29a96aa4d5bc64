/*
 * Appends the HTML pieces of the site's pages to a string the caller owns; nothing checks that the
 * pieces fit together, so the order of calls is the caller's to keep. AppendPageStart opens the
 * body but not the main element, which the caller has to open and AppendPageEnd closes. A table
 * stays open for its rows until one of the two table ends is called. The same `withTransferTimes`
 * has to go to each call for one table, since heads and spanning cells count their columns by it.
 */
#include "output/site/site_markup.h"

#include "output/site/german_format.h"
#include "output/site/html_text.h"
#include "output/site/page_names.h"
#include "output/site/site_rows.h"
#include "output/site/site_style.h"
#include "text/format.h"
#include "text/version.h"

namespace velkor {

namespace {

// `base` is escaped on its way into the address; `rel` and `text` go out as they are, so they have
// to be valid HTML already.
void AppendPageLink(std::string& out, std::string_view base, std::uint64_t page,
                    std::string_view rel, std::string_view text) {
  out.append("<a href=\"");
  AppendHtmlUrl(out, AreaPageName(base, page));
  out.append("\" rel=\"").append(rel).append("\">").append(text).append("</a>");
}

// The column heads after Datei (and Area), to the end of the table's head.
void AppendFileColumns(std::string& out, bool withTransferTimes) {
  out.append(
      "<th scope=\"col\" class=\"num\">Größe</th><th scope=\"col\" class=\"date\">Datum</th>"
      "<th scope=\"col\">Beschreibung</th>");
  if (withTransferTimes) out.append("<th scope=\"col\" class=\"xfer\">Übertragung</th>");
  out.append("</tr></thead>\n");
}

}  // namespace

void AppendPageStart(std::string& out, const PageHead& head) {
  out.append(
      "<!DOCTYPE html>\n"
      "<html lang=\"de\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src '");
  // The hash stands between the quotes that the text before opens and both branches below close. A
  // browser applies the style only when the hash matches it, so it has to be that of
  // kSiteStylesheet. The policy also has to stay ahead of the style and the script, because a
  // policy in a meta element does not cover what comes before it.
  out.append(kSiteStyleHash);
  // Only the search page runs a script, its own from the site's folder, which
  // reads the index from there; its form leads back to itself.
  if (head.searchScript) {
    out.append("'; script-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'self'\">\n");
  } else {
    out.append("'; base-uri 'none'; form-action 'none'\">\n");
  }
  out.append("<meta name=\"color-scheme\" content=\"light dark\">\n");
  out.append("<meta name=\"generator\" content=\"Velkor ").append(VersionText()).append("\">\n");
  // The title, the description and the feed's title are put in without escaping; the caller hands
  // them over as finished HTML, with quotes escaped for the two that stand in attributes.
  out.append("<title>").append(head.titleHtml).append("</title>\n");
  out.append("<meta name=\"description\" content=\"").append(head.descriptionHtml).append("\">\n");
  if (!head.feedTitleHtml.empty()) {
    out.append("<link rel=\"alternate\" type=\"application/atom+xml\" href=\"neu.atom\" title=\"");
    out.append(head.feedTitleHtml).append("\">\n");
  }
  // The hash covers each byte between the two style tags, so not even a line break may be added
  // around the stylesheet here.
  out.append("<style>").append(kSiteStylesheet).append("</style>\n");
  // With defer the script runs only after the whole page has been parsed, so it finds the elements
  // of the body although it is named in the head.
  if (head.searchScript) out.append("<script src=\"suche.js\" defer></script>\n");
  out.append("</head>\n<body>\n");
}

// Ends a sentence the caller has begun: page 2 of 12 adds ", Seite 2 von 12.", while a single page
// adds only the full stop.
void AppendPageOfPages(std::string& out, std::uint64_t page, std::uint64_t pageCount) {
  if (pageCount > 1) {
    out.append(", Seite ");
    AppendGroupedDecimal(out, page);
    out.append(" von ");
    AppendGroupedDecimal(out, pageCount);
  }
  out.push_back('.');
}

void AppendNewDays(std::string& out, std::int32_t newDays) {
  out.append("Dateien der letzten ");
  AppendDecimal(out, std::int64_t{newDays});
  out.append(" Tage");
}

void AppendSiteLinks(std::string& out) {
  out.append(
      "<nav aria-label=\"Seiten der Mailbox\"><a href=\"index.html\">Übersicht</a>"
      "<a href=\"neu.html\">Neue Dateien</a></nav>\n");
}

void AppendLegend(std::string& out, bool withTransferTimes) {
  // The 7 and 30 days are fixed text here and do not follow any setting; they have to agree with
  // the code that marks the rows.
  out.append(
      "<p class=\"legend\">Dateien der letzten 7 Tage sind mit <b>*</b> markiert, "
      "Dateien der letzten 30 Tage mit <b>+</b>.");
  if (withTransferTimes) out.append(" Übertragung: geschätzte Dauer je Rate.");
  out.append("</p>\n");
}

void AppendPager(std::string& out, std::string_view base, std::uint64_t page,
                 std::uint64_t pageCount, std::string_view label) {
  // With one page, or none, there is nowhere to go, so no navigation is written.
  if (pageCount < 2) return;
  out.append("<nav class=\"pager\" aria-label=\"").append(label).append("\">");
  // Pages count from 1. On page 1 of 3 only the link to page 2 is written, on page 2 both, and on
  // page 3 only the one back. The two checks keep links from pointing to page 0 or past the last
  // page.
  if (page > 1) AppendPageLink(out, base, page - 1, "prev", "« vorige Seite");
  out.append("<span>Seite ");
  AppendGroupedDecimal(out, page);
  out.append(" von ");
  AppendGroupedDecimal(out, pageCount);
  out.append("</span>");
  if (page < pageCount) {
    out.push_back(' ');
    AppendPageLink(out, base, page + 1, "next", "nächste Seite »");
  }
  out.append("</nav>\n");
}

// Leaves the table without a tbody, since AppendAreaGroupStart opens one for each area.
void AppendFileTableHead(std::string& out, bool withTransferTimes) {
  out.append("<table class=\"files\">\n<thead><tr><th scope=\"col\">Datei</th>");
  AppendFileColumns(out, withTransferTimes);
}

// Opens the tbody itself, so rows can follow at once and AppendFileTableEnd closes both.
void AppendFileTableStart(std::string& out, bool withTransferTimes) {
  out.append("<table class=\"files grouped\">\n<thead><tr><th scope=\"col\">Datei</th>");
  AppendFileColumns(out, withTransferTimes);
  out.append("<tbody>\n");
}

void AppendNotOnTheWebNote(std::string& out) {
  out.append(
      "<p class=\"nolink\">Diese Area liegt nicht im Web: kein Weblink reicht bis zu ihrem "
      "Ordner, daher hat keine ihrer Dateien einen Link.</p>\n");
}

void AppendMissingFilesNote(std::string& out, std::uint64_t count) {
  out.append("<p class=\"nolink\">");
  AppendGroupedDecimal(out, count);
  // German changes the noun, the verb and the possessive with the number, hence the repeated test
  // for 1. A count of 0 would still write the whole note in the plural, so whether it is needed is
  // for the caller to decide.
  out.append(count == 1 ? " Datei dieser Seite fehlt" : " Dateien dieser Seite fehlen");
  out.append(count == 1 ? " im Ordner der Area und hat daher keinen Link; "
                         : " im Ordner der Area und haben daher keinen Link; ");
  out.append(count == 1 ? "ihre Zeile ist" : "ihre Zeilen sind");
  out.append(" mit „fehlt“ markiert.</p>\n");
}

// The Area column comes on top of those from AppendFileColumns, so a row here has five cells, or
// six with transfer times.
void AppendNewestTableStart(std::string& out, bool withTransferTimes) {
  out.append(
      "<table class=\"files newest\">\n<thead><tr><th scope=\"col\">Datei</th>"
      "<th scope=\"col\">Area</th>");
  AppendFileColumns(out, withTransferTimes);
  out.append("<tbody>\n");
}

void AppendAreaGroupStart(std::string& out, std::string_view nameLinkHtml,
                          std::string_view aboutHtml, bool continued, bool withTransferTimes) {
  out.append("<tbody>\n<tr class=\"group\"><th colspan=\"");
  // The heading spans the whole row: Datei, Größe, Datum and Beschreibung make 4, and Übertragung
  // makes 5.
  out.append(withTransferTimes ? "5" : "4");
  out.append("\" scope=\"rowgroup\">").append(nameLinkHtml);
  if (continued) out.append(" (Fortsetzung)");
  if (!aboutHtml.empty()) out.append(" <span class=\"about\">").append(aboutHtml).append("</span>");
  out.append("</th></tr>\n");
}

// Meant for use between two groups. After the last one, the table ends write the closing tbody tag
// themselves, and calling this as well would close it twice.
void AppendAreaGroupEnd(std::string& out) { out.append("</tbody>\n"); }

void AppendNoFilesRow(std::string& out, bool withTransferTimes) {
  out.append("<tr><td colspan=\"");
  // The span fits tables without the Area column, as AppendFileTableHead and AppendFileTableStart
  // begin them.
  out.append(withTransferTimes ? "5" : "4");
  out.append("\">Keine Dateien.</td></tr>\n");
}

void AppendFileTableEndWithTotals(std::string& out, bool withTransferTimes,
                                  std::uint64_t byteTotal, std::uint64_t fileCount) {
  // The totals go into a tfoot, so the open tbody has to be closed first; the table is closed
  // after them, and AppendFileTableEnd must not follow.
  out.append("</tbody>\n<tfoot><tr><td colspan=\"");
  out.append(withTransferTimes ? "5" : "4");
  out.append("\">Gesamt: ");
  AppendSize(out, byteTotal);
  out.append(" in ");
  AppendGroupedDecimal(out, fileCount);
  out.append(fileCount == 1 ? " Datei</td></tr></tfoot>\n</table>\n"
                            : " Dateien</td></tr></tfoot>\n</table>\n");
}

void AppendFileTableEnd(std::string& out) { out.append("</tbody>\n</table>\n"); }

void AppendPageEnd(std::string& out, const CalendarDate& runDate) {
  out.append("</main>\n<footer><p>Erstellt von Velkor ").append(VersionText()).append(" am <time datetime=\"");
  // The date is written twice: in ISO form for programs that read the attribute, and in German
  // form for the reader.
  AppendIsoDate(out, runDate);
  out.append("\">");
  AppendGermanDate(out, runDate);
  out.append("</time></p></footer>\n</body>\n</html>\n");
}

}  // namespace velkor
