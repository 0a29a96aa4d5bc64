/*
 * Runs the steps of the check in order, then prints their findings, the listed areas and a
 * verdict. Each step adds to one shared Findings; CheckBoard has to come before the selection,
 * Weblink and site checks, because they work on the board it returns. Printing waits for the last
 * step, since the findings are sorted by configuration line first.
 */
#include "app/check/check.h"

#include <algorithm>

#include "app/check/check_board.h"
#include "app/check/check_config.h"
#include "app/check/check_files.h"
#include "app/check/check_findings.h"
#include "app/check/check_selection.h"
#include "app/check/check_site.h"
#include "app/check/check_weblinks.h"
#include "entries/calendar_date.h"

namespace velkor {

namespace {

// A count of 1 takes the first word, everything else the second, so zero reads "0 Hinweise".
std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The last line: what the run would do, or that it would not do it as meant.
std::string Verdict(const Findings& findings, const BoardCount& count) {
  std::size_t errors = 0;
  bool runFails = false;
  for (const Finding& finding : findings.list) {
    if (finding.level == Level::kNote) continue;
    ++errors;
    // One finding of level kRunFails settles the wording, however many milder errors surround it.
    runFails = runFails || finding.level == Level::kRunFails;
  }
  const std::string counts = Counted(errors, "Fehler", "Fehler") + ", " +
                             Counted(findings.list.size() - errors, "Hinweis", "Hinweise");
  // The gravest outcome is tested first, because a failing run also has errors above 0. Two
  // errors, one of them kRunFails, and one note give "2 Fehler, 1 Hinweis: der Lauf wuerde mit
  // Rueckgabewert 1 enden."
  if (runFails) return counts + ": der Lauf wuerde mit Rueckgabewert 1 enden.";
  if (errors > 0) return counts + ": der Lauf wuerde durchlaufen, aber nicht wie gedacht.";
  return "Der Lauf wuerde " + std::to_string(count.areas) + " Areas mit " +
         std::to_string(count.files) + " Dateien listen, davon " +
         std::to_string(count.newFiles) + " neue; " + counts + ".";
}

// The areas the run would list, each with its file count, over lines of at
// most 79 columns: "Gelistet wuerden: UPLOAD (5), DOSUTIL (5), ...".
std::string ListedAreas(const std::vector<BoardArea>& areas) {
  constexpr std::size_t kWidth = 79;
  std::string text = "Gelistet wuerden:";
  std::size_t lineStart = 0;
  bool first = true;
  for (const BoardArea& area : areas) {
    if (!area.listed) continue;
    const std::string item =
        area.record.name + " (" + std::to_string(area.recordCount) + ")";
    // The comma is added once another listed area follows, so the last one ends without it.
    if (!first) text += ',';
    first = false;
    // The two ones stand for the blank before the item and a comma that may follow it. With 70
    // columns used, "UPLOAD (5)" needs 70 + 1 + 10 + 1 = 82, more than 79, and goes to the next
    // line.
    if (text.size() - lineStart + 1 + item.size() + 1 > kWidth &&
        text.size() - lineStart > 2) {
      text += '\n';
      // Taken after the line break, so the break itself does not count as a column.
      lineStart = text.size();
      text += ' ';
    }
    text += ' ';
    text += item;
  }
  return text + "\n";
}

}  // namespace

int RunCheck(const std::string& configPath, std::ostream& console,
             const RunEnvironment& environment, bool quiet) {
  Findings findings;
  findings.configPath = configPath;
  const std::optional<CheckedConfig> config = CheckConfiguration(configPath, findings);
  if (!config) {
    console << "Err: Ich kann die Datei " << configPath << " nicht oeffnen !?!\n";
    return 1;
  }
  // One day serves both the age thresholds and the search for files dated later, so the two cannot
  // disagree.
  const CalendarDate today = TodayForRun(environment.sourceDateEpoch);
  const AgeThresholds thresholds = ComputeAgeThresholds(config->settings.newDays, today);
  CheckNewDays(*config, thresholds, findings);
  CheckFiles(configPath, *config, StagingFolder(environment), findings);
  const Board board = CheckBoard(*config, thresholds, today, findings);
  CheckSelection(*config, board.areas, findings);
  CheckWeblinks(*config, board, findings);
  CheckSite(*config, board, findings);

  // By line, the configuration as a whole first; in the order found within a line.
  std::stable_sort(findings.list.begin(), findings.list.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  const bool anyError = std::any_of(findings.list.begin(), findings.list.end(),
                                    [](const Finding& f) { return f.level != Level::kNote; });
  if (quiet && !anyError) return 0;
  for (const Finding& finding : findings.list) {
    if (quiet && finding.level == Level::kNote) continue;
    console << FormatFinding(configPath, finding) << "\n";
  }
  // With no area listed, the text would be a bare heading.
  if (!anyError && board.count.areas > 0) console << ListedAreas(board.areas);
  console << Verdict(findings, board.count) << "\n";
  return anyError ? 1 : 0;
}

}  // namespace velkor
