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
    runFails = runFails || finding.level == Level::kRunFails;
  }
  const std::string counts = Counted(errors, "Fehler", "Fehler") + ", " +
                             Counted(findings.list.size() - errors, "Hinweis", "Hinweise");
  if (runFails) return counts + ": der Lauf wuerde mit Rueckgabewert 1 enden.";
  if (errors > 0) return counts + ": der Lauf wuerde durchlaufen, aber nicht wie gedacht.";
  return "Der Lauf wuerde " + std::to_string(count.areas) + " Areas mit " +
         std::to_string(count.files) + " Dateien listen, davon " +
         std::to_string(count.newFiles) + " neue; " + counts + ".";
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
  console << Verdict(findings, board.count) << "\n";
  return anyError ? 1 : 0;
}

}  // namespace velkor
