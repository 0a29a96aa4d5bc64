/*
 * Turns the configuration file into a Settings object. ReadSettings fetches the text in pieces;
 * ApplySettingsLine cuts each at a NUL, looks for a key at its start and hands the extracted value
 * to ApplyKey, which stores it. Pieces are applied in file order to the same object, so later
 * lines overwrite or extend what earlier ones set. Text that begins with no known key changes
 * nothing.
 */
#include "app/read_settings.h"

#include <limits>

#include "text/input_file.h"
#include "text/text_helpers.h"
#include "text/text_reader.h"

namespace velkor {

namespace {

enum class Key { kAreaDat, kFlistname, kNeuFlistname, kNeuTage, kFlistheader, kFlistdowner,
                 kAreaexclude, kXfer, kAreainclude, kLaufwerk, kHtmlOrdner, kHtmlTitel,
                 kWeblink, kJsonListe, kHtmlAdresse, kWarteMinuten, kAreaoffline, kHtmlSuche, kHtmlAlle };

struct KeyEntry {
  std::string_view text;
  Key key;
};

// Tested in this order; no key is a prefix of another.
constexpr KeyEntry kKeys[] = {
    {"AreaDat", Key::kAreaDat},         {"Flistname", Key::kFlistname},
    {"NeuFlistname", Key::kNeuFlistname}, {"NeuTage", Key::kNeuTage},
    {"Flistheader", Key::kFlistheader}, {"Flistdowner", Key::kFlistdowner},
    {"Areaexclude", Key::kAreaexclude}, {"Xfer", Key::kXfer},
    {"Areainclude", Key::kAreainclude}, {"Laufwerk", Key::kLaufwerk},
    {"HtmlOrdner", Key::kHtmlOrdner},   {"HtmlTitel", Key::kHtmlTitel},
    {"Weblink", Key::kWeblink},         {"JsonListe", Key::kJsonListe},
    {"HtmlAdresse", Key::kHtmlAdresse}, {"WarteMinuten", Key::kWarteMinuten},
    {"Areaoffline", Key::kAreaoffline}, {"HtmlSuche", Key::kHtmlSuche},
    {"HtmlAlle", Key::kHtmlAlle},
};

// "aus" (or "nein", "0", in any case, blanks after it dropped) switches
// something off; any other value leaves it on.
bool IsOffValue(std::string_view value) {
  while (!value.empty() && IsWhitespaceByte(value.back())) value.remove_suffix(1);
  // Only A to Z are lowered, whatever the locale, so "Nein" reads as "nein". An empty value equals
  // none of the three words and therefore leaves the feature on.
  std::string lowered;
  for (const char c : value) lowered.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return lowered == "aus" || lowered == "nein" || lowered == "0";
}

// For a key with a single value the last line wins, while prefixes, rates, drive mappings and
// weblinks add up in file order. The flags set beside a value are set even when it is empty, and
// no later line clears them, so users of a path must expect an enabled feature with an empty one.
void ApplyKey(Key key, std::string value, Settings& settings) {
  switch (key) {
    case Key::kAreaDat: settings.areaDatPath = std::move(value); break;
    case Key::kFlistname: settings.mainListPath = std::move(value); break;
    case Key::kNeuFlistname:
      settings.newListPath = std::move(value);
      settings.newListEnabled = true;
      break;
    case Key::kNeuTage: settings.newDays = ParseDecimal(value); break;
    case Key::kFlistheader: settings.headerPath = std::move(value); break;
    case Key::kFlistdowner: settings.footerPath = std::move(value); break;
    case Key::kAreaexclude: settings.excludePrefixes.push_back(std::move(value)); break;
    case Key::kXfer:
      settings.xferRates.push_back(static_cast<std::uint16_t>(ParseDecimal(value)));
      settings.xferEnabled = true;
      break;
    case Key::kAreainclude:
      settings.includePrefixes.push_back(std::move(value));
      settings.includeMode = true;
      break;
    case Key::kLaufwerk:
      // A mapping that does not parse is dropped without a message, and those read before it stay.
      if (std::optional<DriveMapping> mapping = ParseDriveMapping(value)) {
        settings.driveMappings.push_back(std::move(*mapping));
      }
      break;
    case Key::kHtmlOrdner:
      settings.siteFolder = std::move(value);
      settings.siteEnabled = true;
      break;
    case Key::kHtmlTitel: settings.siteTitle = std::move(value); break;
    case Key::kWeblink:
      if (std::optional<Weblink> weblink = ParseWeblink(value)) {
        settings.weblinks.push_back(std::move(*weblink));
      }
      break;
    case Key::kHtmlAdresse: {
      // An address holds no blanks, so blanks after it are dropped.
      std::string_view address = value;
      while (!address.empty() && IsWhitespaceByte(address.back())) address.remove_suffix(1);
      settings.siteAddress = std::string(address);
      // Set for an empty address as well, which tells a key without a value from a key that is not
      // there.
      settings.siteAddressGiven = true;
      break;
    }
    case Key::kJsonListe:
      settings.cataloguePath = std::move(value);
      settings.catalogueEnabled = true;
      break;
    case Key::kWarteMinuten: settings.waitMinutes = ParseDecimal(value); break;
    case Key::kAreaoffline: settings.offlinePrefixes.push_back(std::move(value)); break;
    case Key::kHtmlSuche: settings.siteSearch = !IsOffValue(value); break;
    case Key::kHtmlAlle: settings.nameIndexEnabled = !IsOffValue(value); break;
  }
}

}  // namespace

std::string ExtractValue(std::string_view line, std::size_t k) {
  // The length test keeps substr within the line: "NeuTage" alone has 7 characters and k is 7, so
  // there is no position 8 to start from and the value is empty. For "NeuTage 14" and its LF, the
  // text from position 8 is "14" with the LF, which goes below. Blanks at the end of a value are
  // kept.
  std::string_view raw = line.size() > k + 1 ? line.substr(k + 1) : std::string_view();
  raw = TrimLeadingSpace(raw);
  if (!raw.empty() && raw.back() == '\n') raw.remove_suffix(1);
  return std::string(raw);
}

std::optional<Weblink> ParseWeblink(std::string_view value) {
  // A path prefix, whitespace and a URL prefix; a URL holds no blanks, so
  // blanks after it are dropped.
  std::size_t split = 0;
  while (split < value.size() && !IsWhitespaceByte(value[split])) ++split;
  std::string_view url = TrimLeadingSpace(value.substr(split));
  while (!url.empty() && IsWhitespaceByte(url.back())) url.remove_suffix(1);
  // A split of 0 means that the value is empty or begins with whitespace, so there is no path
  // prefix. Only the first run of whitespace divides: "/pub a b" gives "/pub" and "a b".
  if (split == 0 || url.empty()) return std::nullopt;
  return Weblink{std::string(value.substr(0, split)), std::string(url)};
}

// Reading stops at the first character that is no digit, so "12x" gives 12, and text without
// digits gives 0.
std::int32_t ParseDecimal(std::string_view text) {
  text = TrimLeadingSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Accumulate up to just past the 32-bit range, then saturate.
  constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    magnitude = magnitude * 10 + (c - '0');
    // Capping after each digit keeps the next multiplication far inside 64 bits, however long the
    // number is. The cap is 2147483648: negated it is exactly the smallest 32-bit value, while
    // without a sign it is one too large and is lowered to 2147483647 below.
    if (magnitude > kCap) magnitude = kCap;
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string_view>& SettingsKeys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> texts;
    for (const KeyEntry& entry : kKeys) texts.push_back(entry.text);
    return texts;
  }();
  return keys;
}

std::optional<std::string_view> MatchingKey(std::string_view line) {
  line = TrimLeadingSpace(line.substr(0, line.find('\0')));
  for (const KeyEntry& entry : kKeys) {
    // The view returned points into the table, not into the line, so it stays valid after the
    // line's buffer is reused; ReadSettings relies on this.
    if (PrefixMatchNoCase(entry.text, line, entry.text.size())) return entry.text;
  }
  return std::nullopt;
}

void ApplySettingsLine(std::string line, Settings& settings) {
  // A line is a C string to the board's tools: a NUL ends it.
  if (std::size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
  TrimLeadingSpace(line);
  for (const KeyEntry& entry : kKeys) {
    // The loop goes on after a match, which is harmless only as long as no key is a prefix of
    // another; otherwise one line would set two things.
    if (PrefixMatchNoCase(entry.text, line, entry.text.size())) {
      ApplyKey(entry.key, ExtractValue(line, entry.text.size()), settings);
    }
  }
}

std::optional<Settings> ReadSettings(const std::string& configPath) {
  FileHandle file = OpenInputFile(configPath);
  if (!file) return std::nullopt;
  Settings settings;
  TextReader reader = MakeTextReader(file.get());
  std::string line;
  std::optional<std::string_view> unendedKey;  // of a setting whose line goes on
  while (ReadTextPiece(reader, line)) {
    // A line end alone cuts nothing off the value before it.
    if (unendedKey && line != "\n" && settings.overlongKey.empty()) {
      settings.overlongKey = *unendedKey;
    }
    // Needs a piece of at least one byte, since back() on an empty string is undefined. A last
    // line without an LF also counts as not ended, but no piece follows it, so it is not reported
    // as overlong.
    const bool ended = line.back() == '\n';
    unendedKey = ended ? std::nullopt : MatchingKey(line);
    ApplySettingsLine(line, settings);
  }
  return settings;
}

}  // namespace velkor
