/*
 * Collects findings in the order they are added and renders them as text; an index handed back
 * stays good for a later raise, because nothing here removes or reorders entries.
 */
#include "app/check/check_findings.h"

namespace velkor {

std::size_t AddFinding(Findings& findings, Level level, std::size_t line, std::string_view text) {
  findings.list.push_back(Finding{level, line, std::string(text)});
  return findings.list.size() - 1;
}

void RaiseFinding(Findings& findings, std::size_t index, Level level) {
  Finding& finding = findings.list.at(index);
  // Weights compare by their order in Level, so a kRunFails finding raised to kError stays
  // kRunFails.
  if (static_cast<int>(level) > static_cast<int>(finding.level)) finding.level = level;
}

std::string FormatFinding(const std::string& configPath, const Finding& finding) {
  std::string line = configPath;
  if (finding.line != 0) {
    line += ':';
    line += std::to_string(finding.line);
  }
  line += finding.level == Level::kNote ? ": Hinweis: " : ": Fehler: ";
  line += finding.text;
  return line;
}

}  // namespace velkor
