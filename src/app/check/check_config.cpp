/*
 * Reads the configuration in pieces and does two things with what it reads: the settings parser
 * applies the piece as a run would, and the line checks compare what the line seems to say with
 * what it does. CheckConfiguration drives the loop and hands a line that starts with a key to
 * CheckKeyLine, any other to CheckOtherLine; both write through one LineCheck, which carries the
 * result, the findings and the current line number. The lines noted in lastLine let LineOf place
 * later findings, so CheckNewDays needs a configuration that CheckConfiguration has already
 * filled.
 */
#include "app/check/check_config.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "app/check/check_wording.h"
#include "app/read_settings.h"
#include "app/settings_refusals.h"
#include "bbsdata/drive_mapping.h"
#include "entries/address_authority.h"
#include "text/input_file.h"
#include "text/text_helpers.h"
#include "text/text_reader.h"

namespace velkor {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Allows blanks at the end and one minus in front, but no plus sign and no blanks in front: "30 "
// and "-5" pass, while "+5", "-" and the empty text do not.
bool IsPlainDecimal(std::string_view text) {
  while (!text.empty() && IsWhitespaceByte(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// A key whose value names a file or folder the run writes: a slip there
// writes where nothing was meant to be written.
bool IsOutputKey(std::string_view key) {
  // These four raise a slip in CheckKeyLine from a note to an error.
  return key == "Flistname" || key == "NeuFlistname" || key == "JsonListe" ||
         key == "HtmlOrdner";
}

bool IsSelectionKey(std::string_view key) { return key == "Areaexclude" || key == "Areainclude"; }

// The value as it was most likely meant: without a "=" in front, a ";"
// comment and blanks at the end.
std::string MeantValue(std::string_view value) {
  // Only one "=" goes, with the blanks behind it. "= ABC ; alt" becomes "ABC ; alt", is cut before
  // the ";" to "ABC " and ends as "ABC".
  if (!value.empty() && value.front() == '=') value = TrimLeadingSpace(value.substr(1));
  // Starts at 1 because the byte before the ";" is looked at. A ";" counts as a comment only after
  // a space or tab, so "A;B" and a value that begins with ";" stay whole.
  for (std::size_t i = 1; i < value.size(); ++i) {
    if (value[i] == ';' && (value[i - 1] == ' ' || value[i - 1] == '\t')) {
      value = value.substr(0, i);
      break;
    }
  }
  while (!value.empty() && IsWhitespaceByte(value.back())) value.remove_suffix(1);
  return std::string(value);
}

// Why a Laufwerk value is not taken, or nothing when it is.
std::optional<std::string> DriveProblem(std::string_view value) {
  // The parser alone decides whether the value is taken. The tests below only choose the words for
  // a refusal, going from left to right, so the last return is what remains once letter, colon and
  // blank are there.
  if (ParseDriveMapping(value)) return std::nullopt;
  if (value.empty()) return std::string("kein Laufwerk angegeben");
  const bool letter = (value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z');
  // The size test has to stand before value[1], since a value of one letter gets this far.
  if (!letter || value.size() < 2 || value[1] != ':') {
    return Quoted(value.substr(0, 2)) + " ist kein Laufwerk wie D:";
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
  // One more than the largest distance allowed, so the first key within reach is taken. The strict
  // comparison below keeps the earlier key when two are equally close.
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

// Holds references, so it must not outlive the configuration and findings it was made with. The
// line stays 0 until the first piece is read and then counts from 1.
struct LineCheck {
  CheckedConfig& config;
  Findings& findings;
  std::size_t line = 0;
};

// Hands back the index of the new finding. Callers keep it where the level may have to be raised
// later, as for selection slips and the byte-order mark.
std::size_t Report(LineCheck& check, Level level, const std::string& text) {
  return AddFinding(check.findings, level, check.line, text);
}

// True when digits follow the number as read ("14.400" is read as 14, "1 000"
// as 1): the reading changes the value the line means, which a mere word
// after it ("30 Tage") does not.
bool ReadingCutsNumber(std::string_view value) {
  value = TrimLeadingSpace(value);
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) value.remove_prefix(1);
  std::size_t end = 0;
  while (end < value.size() && value[end] >= '0' && value[end] <= '9') ++end;
  // Without a digit at the start no number was cut short, so "abc 5" is not a cut number even
  // though a digit follows.
  if (end == 0) return false;
  // A digit anywhere in the rest is enough, not only one next to the number: "30 Tage 2" counts as
  // cut as well.
  return std::any_of(value.begin() + static_cast<std::ptrdiff_t>(end), value.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// WarteMinuten and NeuTage return from their own branches, and whatever is left is treated as
// Xfer. A further numeric key needs a branch of its own before that point.
void CheckNumber(LineCheck& check, std::string_view key, const std::string& value) {
  const std::int32_t number = ParseDecimal(value);
  // A Fehler, also under -q: the run would go on with another number.
  const Level readLevel = ReadingCutsNumber(value) ? Level::kError : Level::kNote;
  if (key == "WarteMinuten") {
    if (!IsPlainDecimal(value)) {
      Report(check, readLevel,
             "WarteMinuten " + Quoted(value) + " ist keine Zahl; gelesen wird " +
                 std::to_string(number));
    }
    if (number < 0) {
      Report(check, Level::kNote,
             "WarteMinuten " + std::to_string(number) +
                 " ist kleiner als 0: der Lauf wartet auf keinen anderen");
    }
    return;
  }
  if (key == "NeuTage") {
    if (!IsPlainDecimal(value)) {
      Report(check, readLevel,
             "NeuTage " + Quoted(value) + " ist keine Zahl; gelesen wird " +
                 std::to_string(number));
    }
    // The range of NeuTage is not judged here because its upper limit depends on today's day
    // number; CheckNewDays does that.
    return;
  }
  // The conversion keeps the remainder modulo 65536: 70000 becomes 4464, -1 becomes 65535 and
  // 65536 becomes 0.
  const auto rate = static_cast<std::uint16_t>(number);
  if (!IsPlainDecimal(value)) {
    Report(check, readLevel,
           "Xfer " + Quoted(value) + " ist keine Zahl; gelesen wird die Rate " +
               std::to_string(rate));
  } else if (number < 0 || number > 65535) {
    Report(check, Level::kError,
           "Xfer " + std::to_string(number) + " liegt nicht zwischen 1 und 65535; " +
               "gelesen wird die Rate " + std::to_string(rate) + " (Rest nach 65536)");
  }
  // Tests the converted rate, not the number, so 65536 brings this note in addition to the range
  // error above, while a plain 0 brings the note alone.
  if (rate == 0) {
    Report(check, Level::kNote, "Xfer mit der Rate 0: jede Zeitangabe dieser Rate wird \"?\"");
  }
}

void CheckDrive(LineCheck& check, const std::string& value) {
  if (std::optional<std::string> problem = DriveProblem(value)) {
    Report(check, Level::kNote, "Laufwerk " + Quoted(value) + " wird nicht beachtet: " + *problem);
  } else if (std::optional<DriveMapping> drive = ParseDriveMapping(value)) {
    struct stat info {};
    // stat follows links, so a link to a folder passes. A path that exists but is a plain file is
    // reported like a missing one.
    if (stat(drive->folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      Report(check, Level::kNote,
             std::string("der Ordner von Laufwerk ") + drive->drive + ": " +
                 Quoted(drive->folder) + " fehlt");
    }
  }
}

// Expects a line without leading blanks that begins with `key`, as CheckConfiguration passes it.
// The findings on the form of the value come first, then the checks of its content, then the
// entries in the configuration that later checks build on.
void CheckKeyLine(LineCheck& check, std::string_view line, std::string_view key) {
  const std::string value = ExtractValue(line, key.size());
  // An address may hold a password, which no finding repeats.
  const std::string shown =
      key == "HtmlAdresse" || key == "Weblink" ? WithoutUserInfo(value) : value;
  // One level serves all the slips of form on this line.
  const Level slipLevel = IsOutputKey(key) ? Level::kError : Level::kNote;
  if (line.size() > key.size()) {
    const char after = line[key.size()];
    // A key matches by its beginning alone, so a line such as "NeuTage30" is still a setting. The
    // characters listed here may follow a key without a finding.
    if (after != ' ' && after != '\t' && after != '=' && after != '\n') {
      Report(check, slipLevel,
             "die Zeile beginnt mit dem Schluessel " + std::string(key) + ", gefolgt von " +
                 Quoted(std::string(1, after)) + ", und gilt als Einstellung mit dem Wert " +
                 Quoted(shown));
    }
  }
  // Gathers the findings about the value only. The one above, on the character after the key, is
  // not among them and does not by itself make a selection slip.
  std::vector<std::size_t> valueSlips;
  // The three tests are independent, so one value can bring several findings: "=ABC ; alt " brings
  // all three.
  if (!value.empty() && value.front() == '=') {
    valueSlips.push_back(Report(check, slipLevel,
                                "der Wert " + Quoted(shown) +
                                    " beginnt mit \"=\": nach dem Schluessel wird nur ein "
                                    "Trennzeichen uebersprungen"));
  }
  if (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
    valueSlips.push_back(
        Report(check, slipLevel, "Leerzeichen am Ende gehoeren zum Wert " + Quoted(shown)));
  }
  if (value.find(" ;") != std::string::npos || value.find("\t;") != std::string::npos) {
    valueSlips.push_back(Report(check, slipLevel,
                                "\";\" ist hier kein Kommentar, sondern Teil des Werts " +
                                    Quoted(shown)));
  }
  if (key == "NeuTage" || key == "Xfer" || key == "WarteMinuten") CheckNumber(check, key, value);
  if (key == "Laufwerk") CheckDrive(check, value);

  CheckedConfig& config = check.config;
  // A repeated key overwrites the earlier entry, which leaves the last line as the one that
  // counts. The map stores the view and not a copy, so `key` must point to text that outlives the
  // configuration.
  config.lastLine[key] = check.line;
  if (IsSelectionKey(key)) {
    const bool include = key == "Areainclude";
    std::vector<std::size_t>& lines = include ? config.includeLines : config.excludeLines;
    if (!valueSlips.empty()) {
      // The size is taken before the line is added below and is therefore the index this line is
      // about to get: 0 for the first prefix of its kind. Moving the push_back up would shift the
      // index by one.
      config.selectionSlips.push_back({check.line, include, lines.size(), MeantValue(value),
                                       std::move(valueSlips)});
    }
    lines.push_back(check.line);
  }
  // Stored as read, with any user information still in it, unlike `shown`. A finding that quotes
  // it has to mask it first.
  if (key == "Weblink") config.weblinkLines.push_back({check.line, value});
}

// Takes the first word up to a blank or "=", so "NeuTag=30" is judged as "NeuTag". Blank lines and
// lines that begin with "=" give no word, and a word unlike every key is passed over in silence.
void CheckOtherLine(LineCheck& check, std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && !IsWhitespaceByte(line[end]) && line[end] != '=') ++end;
  const std::string_view word = line.substr(0, end);
  if (word.empty()) return;
  const std::optional<std::string_view> key = ResemblesKey(word);
  if (!key) return;
  // An ignored Weblink line links nothing; an ignored Areaexclude or
  // Areainclude line may publish what it was meant to hide.
  const Level level = *key == "Weblink" ? Level::kError : Level::kNote;
  const std::size_t finding =
      Report(check, level,
             Quoted(word) + " ist kein Schluessel und wird nicht beachtet; gemeint ist wohl " +
                 std::string(*key));
  if (IsSelectionKey(*key)) {
    // There is no index because the run took no prefix from this line. The value is extracted as
    // if the misspelt word were the key, which gives the prefix the line was meant to set.
    check.config.selectionSlips.push_back({check.line, *key == "Areainclude", std::nullopt,
                                           MeantValue(ExtractValue(line, word.size())),
                                           {finding}});
  }
}

}  // namespace

std::size_t LineOf(const CheckedConfig& config, std::string_view key) {
  // Lines count from 1, which leaves 0 free to mean that no line named the key.
  const auto found = config.lastLine.find(key);
  return found == config.lastLine.end() ? 0 : found->second;
}

std::optional<CheckedConfig> CheckConfiguration(const std::string& configPath,
                                                Findings& findings) {
  FileHandle file = OpenInputFile(configPath);
  if (!file) return std::nullopt;
  CheckedConfig config;
  Settings asRun;  // as the run reads it, which loses a line behind a byte-order mark
  std::optional<std::size_t> byteOrderMark;
  LineCheck check{config, findings};
  TextReader reader = MakeTextReader(file.get());
  std::string piece;
  bool firstPiece = true;
  bool lineEnded = true;
  bool longLineReported = false;
  std::optional<std::string_view> lineKey;  // the key the line's first piece begins with
  while (ReadTextPiece(reader, piece)) {
    // A piece starts a new line only if the one before ended with a line end. Otherwise it
    // continues an overlong line and keeps its number, and longLineReported holds the finding to
    // one per line.
    if (lineEnded) {
      ++check.line;
      longLineReported = false;
    } else if (!longLineReported) {
      longLineReported = true;
      if (!lineKey) {
        Report(check, Level::kNote,
               "die Zeile ist laenger als 500 Zeichen; der Rest wird als eigene Zeile gelesen");
      } else if (piece != "\n") {  // a line end alone cuts nothing off the value
        // The run refuses a cut value; the rest would not be a setting.
        if (config.settings.overlongKey.empty()) config.settings.overlongKey = *lineKey;
        Report(check, Level::kRunFails,
               SettingRefusalText({SettingRefusal::Kind::kOverlong, *lineKey, {}}));
      }
    }
    const bool firstOfLine = lineEnded;
    // Relies on ReadTextPiece never returning true with an empty piece, as back() needs a
    // character.
    lineEnded = piece.back() == '\n';
    // Has to run before the mark is erased below: asRun gets the piece with the mark,
    // config.settings gets it without, and the comparison after the loop lives on that difference.
    ApplySettingsLine(piece, asRun);

    const bool marked = firstPiece && piece.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    firstPiece = false;
    if (marked) piece.erase(0, kByteOrderMark.size());
    ApplySettingsLine(piece, config.settings);
    std::string_view line = piece;
    // Cuts at the first NUL byte, or takes everything if there is none. The view points into
    // `piece` and is valid only until the next read.
    line = TrimLeadingSpace(line.substr(0, line.find('\0')));
    const std::optional<std::string_view> key = MatchingKey(line);
    if (marked) {
      byteOrderMark = Report(check, key ? Level::kError : Level::kNote,
                             "die Datei beginnt mit einer UTF-8-Byte-Order-Mark; die erste Zeile "
                             "wird deshalb nicht erkannt");
    }
    // Later pieces of the same line leave this alone, so the overlong test still knows which
    // setting was cut.
    if (firstOfLine) lineKey = key;
    if (key) {
      CheckKeyLine(check, line, *key);
    } else {
      CheckOtherLine(check, line);
    }
  }
  // The line lost behind the mark may be the only one naming the area file
  // or the list.
  if (byteOrderMark && ((asRun.areaDatPath.empty() && !config.settings.areaDatPath.empty()) ||
                        (asRun.mainListPath.empty() && !config.settings.mainListPath.empty()))) {
    // Reached only if a path is set when read without the mark but empty as the run reads it. If a
    // later line names both paths again, the finding keeps its lower level.
    RaiseFinding(findings, *byteOrderMark, Level::kRunFails);
  }
  for (const SettingRefusal& refusal : FindSettingRefusals(config.settings)) {
    // Other kinds are skipped here; the overlong value was already reported in the loop, at the
    // line where it occurred.
    if (refusal.kind != SettingRefusal::Kind::kBackslash) continue;
    AddFinding(findings, Level::kRunFails, LineOf(config, refusal.key),
               SettingRefusalText(refusal));
  }
  return config;
}

void CheckNewDays(const CheckedConfig& config, const AgeThresholds& thresholds,
                  Findings& findings) {
  const std::size_t line = LineOf(config, "NeuTage");
  // Without a NeuTage line the default applies, and there is no line to report.
  if (line == 0) return;
  const std::int32_t newDays = config.settings.newDays;
  // Tested first so that no negative number reaches the conversion to DayNumber below. With a day
  // number of 20000 for today, 1 to 20000 pass and 20001 is reported.
  if (newDays <= 0) {
    AddFinding(findings, Level::kError, line,
               "NeuTage " + std::to_string(newDays) +
                   ": keine Datei gilt als neu, die Liste neuer Dateien bleibt leer");
  } else if (static_cast<DayNumber>(newDays) > thresholds.today) {
    const std::string today = std::to_string(thresholds.today);
    AddFinding(findings, Level::kError, line,
               "NeuTage " + std::to_string(newDays) +
                   " ist groesser als die Tageszahl von heute (" + today +
                   ") und laeuft ueber: keine Datei gilt als neu; jede Datei ist neu schon mit "
                   "NeuTage " + today);
  }
}

}  // namespace velkor
