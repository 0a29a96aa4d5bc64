#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace velkor {

// RapidJSON's writer with one more way to write a string, as the library's
// own PrettyWriter adds its ways: a string that holds no byte JSON escapes
// (no control, '"' or '\\', which NeedsJsonEscaping finds) goes into the
// buffer whole, where String would look at each byte for nothing. Every
// other string and every number is the writer's own. The catalogue and the
// search write their board texts through it.
class JsonWriter : public rapidjson::Writer<rapidjson::StringBuffer> {
 public:
  explicit JsonWriter(rapidjson::StringBuffer& buffer) : Writer(buffer) {}

  void UnescapedString(std::string_view utf8) {
    Prefix(rapidjson::kStringType);
    char* out = os_->Push(utf8.size() + 2);
    out[0] = '"';
    if (!utf8.empty()) std::memcpy(out + 1, utf8.data(), utf8.size());
    out[utf8.size() + 1] = '"';
    EndValue(true);
  }

  // A key of the program's own, which needs no escaping.
  void UnescapedKey(std::string_view key) { UnescapedString(key); }

  // A UTF-8 text, escaped only when it needs to be.
  void Utf8Text(std::string_view utf8);

  // A text of the board, code page 437 bytes, as UTF-8; `scratch` holds the
  // converted text, and `more` (UTF-8) is added after it.
  void BoardText(std::string_view cp437, std::string& scratch, std::string_view more = {});
};

// True when `utf8` holds a byte that a JSON string must escape.
bool NeedsJsonEscaping(std::string_view utf8);

// A UTF-8 text as a JSON string, quoted and escaped.
std::string JsonQuoted(std::string_view utf8);

}  // namespace velkor
