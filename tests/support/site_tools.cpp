/*
 * Runs outside programs on pages and feeds and hands back what they print. The Check and Parse
 * functions return the whole ProcessResult, so the test judges the status itself. The others
 * return only the output and record a test failure when the status is not 0, after which the test
 * goes on with whatever was printed. All go through RunTool, with the tools' paths compiled in as
 * macros.
 */
#include "support/site_tools.h"

#include <gtest/gtest.h>

#include "support/child_process.h"

namespace velkor::testing {

namespace fs = std::filesystem;

namespace {

// The tool runs in the system's temporary folder, so a relative path among the arguments is taken
// from there and not from the test's own folder. A timeout is recorded as a failure but still
// returns the result gathered so far.
ProcessResult RunTool(const std::string& program, const std::vector<std::string>& arguments) {
  ChildOptions options;
  options.timeoutSeconds = 120;
  const ChildEnd end = RunChildProgram(program, fs::temp_directory_path(), arguments, options);
  EXPECT_FALSE(end.killedAfterTimeout) << program << " did not end";
  return end.result;
}

}  // namespace

fs::path SampleBoardFolder() { return VELKOR_SAMPLE_BOARD; }

ProcessResult CheckWithTidy(const fs::path& page) {
  return RunTool(VELKOR_TIDY, {"-q", "-e", page.string()});
}

ProcessResult ParseStrictly(const fs::path& page) {
  return RunTool(VELKOR_PYTHON,
                 {"-c",
                  "import sys, html5lib\n"
                  "with open(sys.argv[1], 'rb') as page:\n"
                  "    html5lib.HTMLParser(strict=True).parse(page)\n",
                  page.string()});
}

ProcessResult CheckStyleHash(const fs::path& page) {
  // A failed assert ends Python with a status other than 0 and its message on standard error. The
  // pattern finds only a bare <style> tag, so "<style" is counted apart to catch a second one with
  // attributes. The hash covers the exact text between the tags, white space included, as a
  // browser takes it.
  return RunTool(VELKOR_PYTHON,
                 {"-c",
                  "import base64, hashlib, re, sys\n"
                  "page = open(sys.argv[1], encoding='utf-8').read()\n"
                  "styles = re.findall(r'<style>(.*?)</style>', page, re.S)\n"
                  "policy = re.search(r\"style-src '(sha256-[^']+)'\", page).group(1)\n"
                  "digest = base64.b64encode(hashlib.sha256(styles[0].encode()).digest())\n"
                  "assert page.count('<style') == 1, 'one style'\n"
                  "assert policy == 'sha256-' + digest.decode(), policy\n",
                  page.string()});
}

std::string RenderedDom(const fs::path& page) {
  // A fresh profile for each run keeps cache and settings of one page from reaching the next. It
  // must outlive the browser, so it is removed only on return.
  TempDir profile;
  const ProcessResult result = RunTool(
      VELKOR_CHROMIUM,
      {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
       "--disable-background-networking", "--disable-component-update", "--disable-sync",
       "--user-data-dir=" + profile.path.string(), "--dump-dom",
       "file://" + fs::absolute(page).string()});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

std::string RenderedDomAt(const std::string& url) {
  TempDir profile;
  // Virtual time skips ahead while the page merely waits for timers, so 60000 ms of it can pass
  // much faster; RunTool's limit of 120 seconds still applies.
  const ProcessResult result = RunTool(
      VELKOR_CHROMIUM,
      {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
       "--disable-background-networking", "--disable-component-update", "--disable-sync",
       "--user-data-dir=" + profile.path.string(), "--virtual-time-budget=60000", "--dump-dom", url});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

std::string TestPython() { return VELKOR_PYTHON; }

std::string SummariseDom(const fs::path& html) {
  const ProcessResult result = RunTool(VELKOR_PYTHON, {VELKOR_DOM_SUMMARY, html.string()});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

std::string SummariseLayout(const fs::path& page, int width) {
  // The script gets the browser's path as its first argument, before the page and the width.
  const ProcessResult result = RunTool(
      VELKOR_PYTHON, {VELKOR_LAYOUT_SUMMARY, VELKOR_CHROMIUM, page.string(), std::to_string(width)});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

std::string SummariseFeed(const fs::path& feed) {
  const ProcessResult result = RunTool(VELKOR_PYTHON, {VELKOR_FEED_SUMMARY, feed.string()});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

std::string FollowRowLinks(const fs::path& site, const std::string& address) {
  const ProcessResult result = RunTool(VELKOR_PYTHON, {VELKOR_ROW_LINKS, site.string(), address});
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

}  // namespace velkor::testing
