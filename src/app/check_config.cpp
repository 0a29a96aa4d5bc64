/*
 * Reads the configuration one piece at a time, feeds each piece to ApplySettingsLine, and then
 * looks at the same piece for wording that may not do what it seems to. CheckConfiguration runs
 * the loop and counts lines; MatchingKey decides whether a piece goes to CheckKeyLine or to
 * CheckOtherLine. Both work through a LineCheck, which shares the configuration being built, the
 * findings and the current line number. A finding does not stop the reading or change a setting.
 */
#include "app/check_config.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "app/read_settings.h"
#include "bbsdata/drive_mapping.h"
#include "text/input_file.h"
#include "text/text_helpers.h"
#include "text/text_reader.h"

namespace velkor {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// Blanks at the end and one minus sign in front are let through: "-5 " passes, while "+5", "-" and
// an empty value do not. The length is not limited, so passing says nothing about the range.
bool IsPlainDecimal(std::string_view text) {
  while (!text.empty() && IsWhitespaceByte(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Why a Laufwerk value is not taken, or nothing when it is.
std::optional<std::string> DriveProblem(std::string_view value) {
  // ParseDriveMapping alone decides; what follows only picks the reason to name. The order
  // matters, because each test makes sure that the byte the next one looks at is there: "D" ends
  // at the colon test, "D:" at the blank test.
  if (ParseDriveMapping(value)) return std::nullopt;
  if (value.empty()) return std::string("kein Laufwerk angegeben");
  const bool letter = (value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z');
  if (!letter || value.size() < 2 || value[1] != ':') {
    return "\"" + std::string(value.substr(0, 2)) + "\" ist kein Laufwerk wie D:";
  }
  if (value.size() < 3 || !IsWhitespaceByte(value[2])) {
    return std::string("nach dem Doppelpunkt fehlt ein Leerzeichen vor dem Ordner");
  }
  return std::string("der Ordner fehlt");
}

// The key that a word which is no key seems meant to be: at most two edits
// away, at most one for the four letters of Xfer, so that short German words
// such as "Der" are not taken for it.
std::optional<std::string_view> ResemblesKey(std::string_view word) {
  std::optional<std::string_view> closest;
  // Starts one above the largest distance allowed. A later key must be strictly closer, so of two
  // equally close keys the first stands.
  std::size_t best = 3;
  for (std::string_view key : SettingsKeys()) {
    const std::size_t allowed = key.size() <= 4 ? 1 : 2;
    const std::size_t distance = EditDistanceNoCase(word, key);
    if (distance <= allowed && distance < best) {
      best = distance;
      closest = key;
    }
  }
  return closest;
}

struct LineCheck {
  CheckedConfig& config;
  Findings& findings;
  std::size_t line = 0;
};

void CheckNumber(LineCheck& check, std::string_view key, const std::string& value) {
  const std::int32_t number = ParseDecimal(value);
  if (key == "NeuTage") {
    if (!IsPlainDecimal(value)) {
      AddLineFinding(check.findings, check.line,
                     "NeuTage " + Quoted(value) + " ist keine Zahl; gelesen wird " +
                         std::to_string(number));
    }
    if (number <= 0) {
      AddLineFinding(check.findings, check.line,
                     "NeuTage " + std::to_string(number) +
                         ": keine Datei gilt als neu, die Liste neuer Dateien bleibt leer");
    }
    return;
  }
  // The cast keeps the rest after division by 65536: 70000 becomes 4464 and -1 becomes 65535. A
  // value of 65536 becomes 0 and so gets the range finding here and the one for rate 0 as well.
  const auto rate = static_cast<std::uint16_t>(number);
  if (!IsPlainDecimal(value)) {
    AddLineFinding(check.findings, check.line,
                   "Xfer " + Quoted(value) + " ist keine Zahl; gelesen wird die Rate " +
                       std::to_string(rate));
  } else if (number < 0 || number > 65535) {
    AddLineFinding(check.findings, check.line,
                   "Xfer " + std::to_string(number) + " liegt nicht zwischen 1 und 65535; " +
                       "gelesen wird die Rate " + std::to_string(rate) + " (Rest nach 65536)");
  }
  if (rate == 0) {
    AddLineFinding(check.findings, check.line,
                   "Xfer mit der Rate 0: jede Zeitangabe dieser Rate wird \"?\"");
  }
}

void CheckKeyLine(LineCheck& check, std::string_view line, std::string_view key) {
  const std::string value = ExtractValue(line, key.size());
  if (line.size() > key.size()) {
    const char after = line[key.size()];
    if (after != ' ' && after != '\t' && after != '=' && after != '\n') {
      AddLineFinding(check.findings, check.line,
                     "die Zeile beginnt mit dem Schluessel " + std::string(key) +
                         ", gefolgt von " + Quoted(std::string(1, after)) +
                         ", und gilt als Einstellung mit dem Wert " + Quoted(value));
    }
  }
  if (!value.empty() && value.front() == '=') {
    AddLineFinding(check.findings, check.line,
                   "der Wert " + Quoted(value) +
                       " beginnt mit \"=\": nach dem Schluessel wird nur ein Trennzeichen "
                       "uebersprungen");
  }
  if (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
    AddLineFinding(check.findings, check.line,
                   "Leerzeichen am Ende gehoeren zum Wert " + Quoted(value));
  }
  if (value.find(" ;") != std::string::npos || value.find("\t;") != std::string::npos) {
    AddLineFinding(check.findings, check.line,
                   "\";\" ist hier kein Kommentar, sondern Teil des Werts " + Quoted(value));
  }
  if (key == "NeuTage" || key == "Xfer") CheckNumber(check, key, value);
  if (key == "Laufwerk") {
    if (std::optional<std::string> problem = DriveProblem(value)) {
      AddLineFinding(check.findings, check.line,
                     "Laufwerk " + Quoted(value) + " wird nicht beachtet: " + *problem);
    } else if (std::optional<DriveMapping> drive = ParseDriveMapping(value)) {
      struct stat info {};
      if (stat(drive->folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        AddLineFinding(check.findings, check.line,
                       std::string("der Ordner von Laufwerk ") + drive->drive + ": " +
                           Quoted(drive->folder) + " fehlt");
      }
    }
  }
  // The map stores the view and not a copy, so key must point at text that outlives the
  // configuration, not into the piece just read. A later line with the same key overwrites the
  // number, while the two lists below keep one number for each line.
  check.config.lastLine[key] = check.line;
  if (key == "Areaexclude") check.config.excludeLines.push_back(check.line);
  if (key == "Areainclude") check.config.includeLines.push_back(check.line);
}

void CheckOtherLine(LineCheck& check, std::string_view line) {
  // The word ends at a blank or at "=", so "NeuTge=5" is compared as "NeuTge".
  std::size_t end = 0;
  while (end < line.size() && !IsWhitespaceByte(line[end]) && line[end] != '=') ++end;
  const std::string_view word = line.substr(0, end);
  if (word.empty()) return;
  if (std::optional<std::string_view> key = ResemblesKey(word)) {
    AddLineFinding(check.findings, check.line,
                   Quoted(word) + " ist kein Schluessel und wird nicht beachtet; gemeint ist "
                   "wohl " + std::string(*key));
  }
}

}  // namespace

// Works with a single row: after step i, row[j] is the distance between the first i letters of a
// and the first j of b. For "ab" against "b" the row goes from 0 1 to 1 1 and then to 2 1, so the
// result is 1.
std::size_t EditDistanceNoCase(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Holds the value of the previous row one column to the left, which row[j - 1] no longer has
    // once it is overwritten.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t change = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, change});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::optional<CheckedConfig> CheckConfiguration(const std::string& configPath,
                                                Findings& findings) {
  FileHandle file = OpenInputFile(configPath);
  if (!file) return std::nullopt;
  CheckedConfig config;
  LineCheck check{config, findings};
  TextReader reader = MakeTextReader(file.get());
  std::string piece;
  bool lineEnded = true;
  bool longLineReported = false;
  while (ReadTextPiece(reader, piece)) {
    // Only a piece after a newline opens a new line. A line read in three pieces is thus counted
    // once and reported as too long once.
    if (lineEnded) {
      ++check.line;
      longLineReported = false;
    } else if (!longLineReported) {
      AddLineFinding(findings, check.line,
                     "die Zeile ist laenger als 500 Zeichen; der Rest wird als eigene Zeile "
                     "gelesen");
      longLineReported = true;
    }
    // back() needs at least one byte, so the loop relies on ReadTextPiece not returning an empty
    // piece.
    lineEnded = piece.back() == '\n';
    ApplySettingsLine(piece, config.settings);

    std::string_view line = piece;
    line = TrimLeadingSpace(line.substr(0, line.find('\0')));
    // Looked for in the piece itself. The jump to the next piece comes after lineEnded is set, so
    // the line count stays right.
    if (check.line == 1 && piece.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
      AddLineFinding(findings, check.line,
                     "die Datei beginnt mit einer UTF-8-Byte-Order-Mark; die erste Zeile wird "
                     "deshalb nicht erkannt");
      continue;
    }
    if (std::optional<std::string_view> key = MatchingKey(line)) {
      CheckKeyLine(check, line, *key);
    } else {
      CheckOtherLine(check, line);
    }
  }
  return config;
}

}  // namespace velkor
