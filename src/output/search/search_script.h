#pragma once

#include <string>

namespace velkor {

// The search page's script "suche.js": it reads the query from the page's
// address (?q=), folds it as the index folds the board's words (the table of
// folded letters is written into it from search_words), looks each word up
// through the root, the directory and one word shard, and shows the first
// results at once and more on demand. Board text only ever becomes text of
// the page (textContent), never markup.
std::string SearchScript();

}  // namespace velkor
