// The configuration reader on arbitrary bytes: the file read through
// ReadSettings must give the same settings as its lines applied one by one,
// where the lines are cut by a plain model of the text reading rules. The
// same bytes also go through the console's code page 437 to UTF-8 mapping.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/read_settings.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "text/cp437.h"
#include "text/text_helpers.h"
#include "text/text_reader.h"

namespace velkor::fuzz {

namespace {

// A CR goes (of two in a row only the first), Ctrl-Z ends the text, a piece
// ends after its LF or at 500 characters.
std::vector<std::string> ModelPieces(std::string_view bytes) {
  std::vector<std::string> pieces;
  std::string piece;
  bool afterDroppedCr = false;
  for (char c : bytes) {
    if (c == '\x1A') break;
    if (c == '\r' && !afterDroppedCr) {
      afterDroppedCr = true;
      continue;
    }
    afterDroppedCr = false;
    piece.push_back(c);
    if (c == '\n' || piece.size() == kTextPieceLength) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// The C library's reading of a decimal number, held to 32 bits.
std::int32_t ModelDecimal(std::string_view text) {
  const std::string copy(text.substr(0, text.find('\0')));
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void CheckSame(const Settings& a, const Settings& b) {
  Check(a.areaDatPath == b.areaDatPath, "areaDatPath differs");
  Check(a.mainListPath == b.mainListPath, "mainListPath differs");
  Check(a.newListPath == b.newListPath, "newListPath differs");
  Check(a.newListEnabled == b.newListEnabled, "newListEnabled differs");
  Check(a.newDays == b.newDays, "newDays differs");
  Check(a.headerPath == b.headerPath, "headerPath differs");
  Check(a.footerPath == b.footerPath, "footerPath differs");
  Check(a.excludePrefixes == b.excludePrefixes, "excludePrefixes differ");
  Check(a.xferRates == b.xferRates, "xferRates differ");
  Check(a.xferEnabled == b.xferEnabled, "xferEnabled differs");
  Check(a.includePrefixes == b.includePrefixes, "includePrefixes differ");
  Check(a.includeMode == b.includeMode, "includeMode differs");
  Check(a.driveMappings.size() == b.driveMappings.size(), "driveMappings differ");
  for (std::size_t i = 0; i < a.driveMappings.size() && i < b.driveMappings.size(); ++i) {
    Check(a.driveMappings[i].drive == b.driveMappings[i].drive &&
              a.driveMappings[i].folder == b.driveMappings[i].folder,
          "a drive mapping differs");
  }
}

bool HasNulOrLineEnd(const std::string& text) {
  return text.find('\0') != std::string::npos || (!text.empty() && text.back() == '\n');
}

}  // namespace

int FuzzSettings(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = AsBytes(data, size);
  const std::filesystem::path path = ScratchFolder() / "settings.cfg";
  WriteBytes(path, input);

  const std::optional<Settings> read = ReadSettings(path.string());
  Check(read.has_value(), "an existing configuration file was not read");
  if (!read) return 0;

  Settings applied;
  for (const std::string& piece : ModelPieces(input)) ApplySettingsLine(piece, applied);
  CheckSame(*read, applied);

  Check(read->xferEnabled == !read->xferRates.empty(), "xferEnabled without rates");
  Check(read->includeMode == !read->includePrefixes.empty(), "includeMode without prefixes");
  for (const std::string* text : {&read->areaDatPath, &read->mainListPath, &read->newListPath,
                                  &read->headerPath, &read->footerPath}) {
    Check(!HasNulOrLineEnd(*text), "a path holds a NUL or its line end");
  }
  for (const DriveMapping& mapping : read->driveMappings) {
    Check(mapping.drive >= 'A' && mapping.drive <= 'Z', "a drive that is no capital letter");
    Check(!mapping.folder.empty() && !IsWhitespaceByte(mapping.folder.front()) &&
              !HasNulOrLineEnd(mapping.folder),
          "a drive folder that is empty, indented or holds a NUL or its line end");
  }
  for (const auto* list : {&read->excludePrefixes, &read->includePrefixes}) {
    for (const std::string& prefix : *list) {
      Check(!HasNulOrLineEnd(prefix), "a prefix holds a NUL or its line end");
    }
  }

  // The console shows code page 437 as UTF-8: every byte must come back, and
  // text that is no UTF-8 at all must not trip the way back.
  const std::optional<std::string> back = Utf8ToCp437(Cp437ToUtf8(input));
  Check(back.has_value() && *back == input, "a byte does not survive the way through UTF-8");
  (void)Utf8ToCp437(input);

  // The number reader against the C library's, on the whole input and on
  // what follows a key.
  Check(ParseDecimal(input) == ModelDecimal(input), "ParseDecimal differs from strtoll");
  for (std::size_t k = 0; k < 16 && k <= input.size(); ++k) {
    const std::string value = ExtractValue(input, k);
    Check(value.size() <= input.size(), "ExtractValue grew the line");
    Check(ParseDecimal(value) == ModelDecimal(value), "ParseDecimal differs on a value");
  }
  return 0;
}

}  // namespace velkor::fuzz

VELKOR_FUZZ_ENTRY_POINT(FuzzSettings)
