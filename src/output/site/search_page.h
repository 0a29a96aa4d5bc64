#pragma once

#include <string>
#include <string_view>

#include "entries/calendar_date.h"

namespace velkor {

// The search page "suche.html": a form with one field, the words on how a
// query finds files, the place for the count and the results, and, without
// script, a word that the search needs it and a link to the list of every
// file. Its script (suche.js) is the only one of the site.
void AppendSearchPage(std::string& out, std::string_view siteTitleHtml, const CalendarDate& today);

// The index page's link to the search.
void AppendSearchLink(std::string& out);

}  // namespace velkor
