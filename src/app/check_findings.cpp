/*
 * Appends findings in call order, with the configuration's path and line number put in front at
 * once, so configPath must be set beforehand.
 */
#include "app/check_findings.h"

namespace velkor {

void AddLineFinding(Findings& findings, std::size_t line, std::string_view text) {
  findings.lines.push_back(findings.configPath + ":" + std::to_string(line) + ": " +
                           std::string(text));
}

void AddConfigFinding(Findings& findings, std::string_view text) {
  findings.lines.push_back(findings.configPath + ": " + std::string(text));
}

void AddFinding(Findings& findings, std::string_view text) { findings.lines.emplace_back(text); }

}  // namespace velkor
