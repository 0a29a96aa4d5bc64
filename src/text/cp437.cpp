/*
 * Converts between code page 437 and UTF-8. The way out builds a table of 256 replacements from
 * the code point arrays, once for each treatment of the control bytes, and then copies text
 * through it, whole stretches at a time where bytes stay unchanged. The way back decodes one
 * character at a time and searches the same code point array for its byte. A text with a character
 * outside the code page gives no result rather than a partial one.
 */
#include "text/cp437.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace velkor {

namespace {

// Unicode code point of every code page 437 byte; the control range shows as
// the controls themselves, so text that passes through stays what it was.
constexpr std::array<char32_t, 256> kCodePoints = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The glyphs of the control range, as the screen shows them: 0x01 is a
// smiling face, 0x1A an arrow. NUL has none and shows as a blank.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t kDeleteGlyph = 0x2302;

// Three bytes are the most needed, as no code point in the tables lies above 0xFFFF: 0x2302
// becomes E2 8C 82.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at text[i]; gives U+FFFD for a malformed one.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead < 0x80) return lead;
  // A continuation byte (0x80 to 0xBF) cannot lead; it has been consumed, so the caller still
  // moves on.
  if (extra == 0) return 0xFFFD;
  // The mask leaves the lead's payload bits: for C3 A9 it is 0x1F, giving 3, and the next byte
  // makes that 0xE9.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFD;
    unsigned char next = static_cast<unsigned char>(text[i]);
    // The offending byte is not consumed, so the next call starts with it.
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // char may be signed; without the cast a byte from 0x80 up could index far outside the array.
  for (char c : bytes) AppendUtf8(out, kCodePoints[static_cast<unsigned char>(c)]);
  return out;
}

const Utf8Table& TableFor(ControlBytes controls) {
  // Both tables are built on the first call and kept, so later calls only pick one.
  static const Utf8Table asControls = MakeUtf8Table(ControlBytes::kAsControls);
  static const Utf8Table asGlyphs = MakeUtf8Table(ControlBytes::kAsGlyphs);
  return controls == ControlBytes::kAsGlyphs ? asGlyphs : asControls;
}

void AppendCp437AsUtf8(std::string& out, std::string_view bytes, ControlBytes controls) {
  // No escaped bytes need naming here, as neither table replaces a printable ASCII byte.
  AppendThroughTable(out, bytes, TableFor(controls), PlainBytes{});
}

bool AppendCp437AsUtf8ForJson(std::string& out, std::string_view bytes) {
  // Neither byte has a replacement in the table, so both go out unescaped; naming them only makes
  // the result true, which tells the caller that escaping is still to be done.
  static constexpr PlainBytes kJsonEscaped = {{'"', '\\'}};
  return AppendThroughTable(out, bytes, TableFor(ControlBytes::kAsControls), kJsonEscaped);
}

Utf8Table MakeUtf8Table(ControlBytes controls) {
  // The braces zero every length, which is what marks an unchanged byte.
  Utf8Table table{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    char32_t cp = kCodePoints[byte];
    if (controls == ControlBytes::kAsGlyphs && byte < 0x20) cp = kControlGlyphs[byte];
    if (controls == ControlBytes::kAsGlyphs && byte == 0x7F) cp = kDeleteGlyph;
    // A byte that is its own UTF-8 form needs no replacement.
    if (cp == byte) continue;
    std::string utf8;
    AppendUtf8(utf8, cp);
    // Byte 0x82 stands for 0xE9 and gets C3 A9 with length 2; the longest form, three bytes, fits
    // the seven there are.
    table[byte].length = static_cast<unsigned char>(utf8.size());
    std::memcpy(table[byte].bytes, utf8.data(), utf8.size());
  }
  return table;
}

void AppendThroughTable(std::string& out, std::string_view bytes, const Utf8Table& table) {
  // Runs of bytes that stay as they are (most of a text) go out whole.
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const char* run = p;
    while (run < end && table[static_cast<unsigned char>(*run)].length == 0) ++run;
    // Empty when two replaced bytes stand side by side.
    out.append(p, static_cast<std::size_t>(run - p));
    if (run == end) break;
    const Replacement& replacement = table[static_cast<unsigned char>(*run)];
    out.append(replacement.bytes, replacement.length);
    p = run + 1;
  }
}

bool AppendThroughTable(std::string& out, std::string_view bytes, const Utf8Table& table,
                        const PlainBytes& plain) {
  // The bytes that may need a replacement are marked in one pass; the plain
  // stretches between them go out whole.
  thread_local std::vector<std::uint64_t> stops;
  // Bit n of word w stands for byte w * 64 + n. The vector is thread_local to reuse its storage
  // between calls.
  MarkStops(bytes, plain, stops);
  bool controlOrEscaped = false;
  std::size_t plainFrom = 0;
  for (std::size_t word = 0; word < stops.size(); ++word) {
    // marks & (marks - 1) clears the lowest set bit: binary 1010 gives position 1, then 1000 gives
    // 3.
    for (std::uint64_t marks = stops[word]; marks != 0; marks &= marks - 1) {
      const std::size_t at = word * 64 + static_cast<std::size_t>(std::countr_zero(marks));
      const char c = bytes[at];
      // A mark is only a hint; a plain byte stays in the running stretch, since plainFrom does not
      // move.
      if (IsPlainByte(c, plain)) continue;
      const auto byte = static_cast<unsigned char>(c);
      // Only controls below 0x20 and escaped bytes count; 0x7F and the bytes above it leave the
      // result alone.
      controlOrEscaped = controlOrEscaped || byte < 0x20 ||
                         (byte < 0x7F &&
                          std::find(plain.escaped.begin(), plain.escaped.end(), c) != plain.escaped.end());
      out.append(bytes.data() + plainFrom, at - plainFrom);
      const Replacement& replacement = table[byte];
      if (replacement.length == 0) {
        out.push_back(c);
      } else {
        out.append(replacement.bytes, replacement.length);
      }
      plainFrom = at + 1;
    }
  }
  // With no stop at all this copies the whole text.
  out.append(bytes.data() + plainFrom, bytes.size() - plainFrom);
  return controlOrEscaped;
}

PlainBytes PlainBytesOf(const Utf8Table& table) {
  PlainBytes plain;
  std::size_t count = 0;
  // The bound on count keeps the loop from writing past the end of `escaped`.
  for (std::size_t byte = 0x20; byte < 0x7F && count < plain.escaped.size(); ++byte) {
    if (table[byte].length != 0) plain.escaped[count++] = static_cast<char>(byte);
  }
  return plain;
}

std::optional<std::string> Utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = DecodeUtf8(text, i);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    std::size_t b = 0x80;
    while (b < kCodePoints.size() && kCodePoints[b] != cp) ++b;
    // U+FFFD is not in the array either, so malformed input that decodes to it ends here too,
    // while U+00E9 is found at 0x82.
    if (b == kCodePoints.size()) return std::nullopt;
    out.push_back(static_cast<char>(b));
  }
  return out;
}

// One character without a byte empties the whole result.
std::string Cp437(std::string_view utf8) {
  std::optional<std::string> bytes = Utf8ToCp437(utf8);
  return bytes ? *bytes : std::string();
}

}  // namespace velkor
