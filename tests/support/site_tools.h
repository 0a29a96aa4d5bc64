#pragma once

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace velkor::testing {

// The tools that check the site's pages, found when the tests were
// configured: tidy, html5lib under /usr/bin/python3, and headless Chromium.

// The folder of the sample board: board.txt, VELKOR.CFG, KOPF.TXT, FUSS.TXT.
std::filesystem::path SampleBoardFolder();

// `tidy -q -e PAGE`: status 0 and no output for a page without errors and warnings.
ProcessResult CheckWithTidy(const std::filesystem::path& page);

// Parses the page with html5lib in strict mode: status 0 when it has no parse error.
ProcessResult ParseStrictly(const std::filesystem::path& page);

// Checks that the page has one <style> element and that the hash in its
// Content-Security-Policy is the hash of that style: status 0 when it is.
ProcessResult CheckStyleHash(const std::filesystem::path& page);

// The page as Chromium renders it from disk, its DOM serialised (--dump-dom).
std::string RenderedDom(const std::filesystem::path& page);

// The page at the address `url` (over HTTP) as Chromium renders it once its
// scripts have had up to a minute of virtual time, its DOM serialised.
std::string RenderedDomAt(const std::string& url);

// The Python the tests run their helper scripts with.
std::string TestPython();

// The facts dom_summary.py gives of an HTML document: its element names,
// title, link addresses and table rows, one a line.
std::string SummariseDom(const std::filesystem::path& html);

// The facts layout_summary.py gives of a page as Chromium lays it out at
// `width` pixels: whether it scrolls sideways, and the lines each name takes.
std::string SummariseLayout(const std::filesystem::path& page, int width);

// The facts feed_summary.py gives of an Atom feed: what feedparser and a
// strict XML parser say of it, the feed's elements and one line an entry.
std::string SummariseFeed(const std::filesystem::path& feed);

// What row_links.py says of the site in `site`: a line a link to a file's
// row that does not land on that file's row, then "links N". The feed's
// links that start with `address` are followed too.
std::string FollowRowLinks(const std::filesystem::path& site, const std::string& address);

}  // namespace velkor::testing
