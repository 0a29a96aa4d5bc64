#pragma once

#include <string>
#include <string_view>

#include "entries/calendar_date.h"
#include "output/site/newest_files.h"
#include "output/site/site_address.h"

namespace velkor {

// The Atom feed (RFC 4287) of the newest files, neu.atom beside the pages.
// Every text goes through the pages' escaping (html_text.h): its references
// are XML's too, and control bytes show as glyphs, so the feed holds no
// character XML forbids. Every address is absolute, resolved against the
// site's address.

// The XML declaration and the feed up to its first entry: its id (the
// feed's own address), title and author (the site's title, as HTML text),
// the run's date as `updated`, and links to itself and to neu.html.
void AppendFeedStart(std::string& out, const SiteAddress& site, std::string_view titleHtml,
                     const CalendarDate& runDate);

// The id of a file's entry, the same on every run for the same file in the
// same area on the same day: the feed's address, '#', then the area's name,
// the file's name and its date, each percent-encoded, divided by '/'.
std::string FeedEntryId(const SiteAddress& site, const NewestFile& file);

// One file's entry: `id`, the name as title, its date as `updated`, the
// description as summary, a link to its download address when it has one,
// else to the page of its area that lists it, and its area as category.
void AppendFeedEntry(std::string& out, const SiteAddress& site, const NewestFile& file,
                     std::string_view id);

void AppendFeedEnd(std::string& out);

}  // namespace velkor
