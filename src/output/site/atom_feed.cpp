/*
 * Writes an Atom feed of files by appending to one string. AppendFeedStart opens the feed,
 * AppendFeedEntry adds one file under an id the caller passes in, which FeedEntryId can make, and
 * AppendFeedEnd closes it. Nothing is remembered between the calls, so their order is up to the
 * caller. File names and descriptions are escaped here, while the title must come in as finished
 * HTML.
 */
#include "output/site/atom_feed.h"

#include "entries/dos_date.h"
#include "entries/weblink.h"
#include "output/site/german_format.h"
#include "output/site/html_text.h"
#include "output/site/page_names.h"
#include "output/site/site_rows.h"
#include "text/version.h"

namespace velkor {

namespace {

// "1995-03-14T00:00:00Z": a day as Atom's dates want it.
void AppendDayStart(std::string& out, const CalendarDate& date) {
  AppendIsoDate(out, date);
  out.append("T00:00:00Z");
}

// A page's name in an address: its letters beyond ASCII percent-encoded.
std::string PageAddress(std::string_view pageName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : pageName) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      encoded.push_back(c);
    } else {
      // Each byte is encoded by itself: "ä" is C3 A4 in UTF-8 and becomes "%C3%A4".
      encoded.push_back('%');
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

void AppendLink(std::string& out, std::string_view rel, std::string_view type,
                std::string_view address) {
  out.append("<link rel=\"").append(rel).append("\"");
  if (!type.empty()) out.append(" type=\"").append(type).append("\"");
  out.append(" href=\"");
  AppendHtmlUrl(out, address);
  out.append("\"/>\n");
}

}  // namespace

void AppendFeedStart(std::string& out, const SiteAddress& site, std::string_view titleHtml,
                     const CalendarDate& runDate) {
  // The feed's address is both its id and its self link, so another site folder also changes the
  // id.
  const std::string self = site.folder + std::string(kFeedName);
  out.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
  out.append("<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"de\">\n<id>");
  AppendHtmlUrl(out, self);
  out.append("</id>\n<title>").append(titleHtml).append("</title>\n<updated>");
  AppendDayStart(out, runDate);
  out.append("</updated>\n");
  AppendLink(out, "self", "application/atom+xml", self);
  AppendLink(out, "alternate", "text/html", site.folder + std::string(kNewFilesPageName));
  out.append("<author><name>").append(titleHtml).append("</name></author>\n");
  out.append("<generator version=\"").append(VersionText()).append("\">Velkor</generator>\n");
}

std::string FeedEntryId(const SiteAddress& site, const NewestFile& file) {
  std::string id = site.folder;
  // The id is made of area, name and date, as in "#AREA/NAME.ZIP/1995-03-14", and not of the place
  // in the feed. It therefore stays the same when newer files push the entry down or the
  // description changes, and a new date makes a new id. Without a usable date it ends at the
  // slash.
  id.append(kFeedName).push_back('#');
  id.append(PercentEncodeSegment(file.areaName)).push_back('/');
  id.append(PercentEncodeSegment(file.name)).push_back('/');
  if (const std::optional<CalendarDate> date = CalendarDateOf(file.packedDate)) {
    AppendIsoDate(id, *date);
  }
  return id;
}

void AppendFeedEntry(std::string& out, const SiteAddress& site, const NewestFile& file,
                     std::string_view id) {
  out.append("<entry>\n<id>");
  AppendHtmlUrl(out, id);
  out.append("</id>\n<title>");
  AppendHtmlText(out, file.name);
  out.append("</title>\n<updated>");
  if (const std::optional<CalendarDate> date = CalendarDateOf(file.packedDate)) {
    AppendDayStart(out, *date);
  }
  out.append("</updated>\n");
  // A file without a download address points to its row.
  std::string row = PageAddress(file.areaPage);
  // The row is added after the page name has been encoded; without a row id the link leads to the
  // page as a whole.
  if (!file.rowId.empty()) row.append("#").append(file.rowId);
  AppendLink(out, "alternate", "", ResolveAgainst(site, file.url ? *file.url : row));
  out.append("<category term=\"");
  AppendAreaName(out, file.areaName);
  out.append("\"/>\n<summary>");
  AppendHtmlText(out, file.description);
  out.append("</summary>\n</entry>\n");
}

void AppendFeedEnd(std::string& out) { out.append("</feed>\n"); }

}  // namespace velkor
