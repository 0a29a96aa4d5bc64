/*
 * Checks a configuration in three steps that fill one shared Findings, and prints nothing until
 * all are through, except when the configuration cannot be opened.
 */
#include "app/check.h"

#include "app/check_board.h"
#include "app/check_config.h"
#include "app/check_files.h"
#include "app/check_findings.h"
#include "entries/calendar_date.h"

namespace velkor {

int RunCheck(const std::string& configPath, std::ostream& console,
             const RunEnvironment& environment) {
  Findings findings;
  findings.configPath = configPath;
  const std::optional<CheckedConfig> config = CheckConfiguration(configPath, findings);
  if (!config) {
    console << "Err: Ich kann die Datei " << configPath << " nicht oeffnen !?!\n";
    // The later steps need the parsed configuration, so the check ends here, and findings gathered
    // up to now are not printed.
    return 1;
  }
  CheckFiles(configPath, *config, findings);
  const AgeThresholds thresholds = ComputeAgeThresholds(
      config->settings.newDays, TodayForRun(environment.sourceDateEpoch));
  const BoardCount count = CheckBoard(*config, thresholds, findings);

  for (const std::string& line : findings.lines) console << line << "\n";
  console << "Der Lauf wuerde " << count.areas << " Areas mit " << count.files
          << " Dateien listen, davon " << count.newFiles << " neue; " << findings.lines.size()
          << (findings.lines.size() == 1 ? " Hinweis.\n" : " Hinweise.\n");
  return findings.lines.empty() ? 0 : 1;
}

}  // namespace velkor
