/*
 * Builds the search page as one block of HTML appended to the caller's buffer, between the shared
 * page start and end. The markup holds only the form, the explanation and empty places for
 * results; filling them is left to the script that the head asks for. The site title goes in
 * unescaped, so it must already be HTML text.
 */
#include "output/site/search_page.h"

#include "output/site/site_markup.h"

namespace velkor {

void AppendSearchPage(std::string& out, std::string_view siteTitleHtml, const CalendarDate& today) {
  const std::string title = "Suche – " + std::string(siteTitleHtml);
  const std::string description =
      "Dateien von " + std::string(siteTitleHtml) + " nach Wörtern ihres Namens und ihrer Beschreibung suchen.";
  PageHead head{title, description, {}};
  head.searchScript = true;
  AppendPageStart(out, head);
  AppendSiteLinks(out);
  out.append("<header><p class=\"site\">").append(siteTitleHtml).append("</p><h1>Suche</h1></header>\n");
  // Submitting loads this same page with the words in the address as `q`. The count and the list
  // start empty and the button for more results starts hidden, so without script only the form,
  // the explanation and the noscript link show.
  out.append(
      "<main>\n"
      "<form role=\"search\" action=\"suche.html\" method=\"get\">"
      "<label for=\"q\">Suchwörter</label> "
      "<input id=\"q\" name=\"q\" type=\"search\" autocomplete=\"off\" spellcheck=\"false\"> "
      "<button type=\"submit\">Suchen</button></form>\n"
      "<p class=\"legend\">Gefunden wird jede Datei, bei der jedes Suchwort ein Wort ihres Namens "
      "oder ihrer Beschreibung beginnt; Groß- und Kleinschreibung zählen nicht, ä, ö, ü "
      "gelten als a, o, u und ß als ss. Die Treffer stehen in der Reihenfolge der Areas.</p>\n"
      "<noscript><p>Die Suche braucht JavaScript. Ohne findet sich jede Datei in der "
      "<a href=\"alle.html\">Liste aller Dateien nach Namen</a>.</p></noscript>\n"
      "<p id=\"anzahl\" role=\"status\"></p>\n"
      "<ol id=\"treffer\"></ol>\n"
      "<p><button type=\"button\" id=\"mehr\" hidden>Weitere Treffer zeigen</button></p>\n");
  AppendPageEnd(out, today);
}

// The address is relative, so the link works only from a page in the same folder as suche.html.
void AppendSearchLink(std::string& out) {
  out.append("<p><a href=\"suche.html\">Dateien suchen</a></p>\n");
}

}  // namespace velkor
