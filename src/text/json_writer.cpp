#include "text/json_writer.h"

#include "text/cp437.h"
#include "text/plain_runs.h"

namespace velkor {

bool NeedsJsonEscaping(std::string_view utf8) {
  static constexpr PlainBytes kJsonEscaped = {{'"', '\\'}};
  while (!utf8.empty()) {
    utf8.remove_prefix(PlainRunLength(utf8, kJsonEscaped));
    if (utf8.empty()) break;
    const auto byte = static_cast<unsigned char>(utf8.front());
    if (byte < 0x20 || byte == '"' || byte == '\\') return true;
    utf8.remove_prefix(1);
  }
  return false;
}

std::string JsonQuoted(std::string_view utf8) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

void JsonWriter::Utf8Text(std::string_view utf8) {
  if (NeedsJsonEscaping(utf8)) {
    String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
  } else {
    UnescapedString(utf8);
  }
}

void JsonWriter::BoardText(std::string_view cp437, std::string& scratch, std::string_view more) {
  scratch.clear();
  // Most texts need no escaping and go into the document whole.
  const bool escape = AppendCp437AsUtf8ForJson(scratch, cp437) || NeedsJsonEscaping(more);
  scratch.append(more);
  if (escape) {
    String(scratch.data(), static_cast<rapidjson::SizeType>(scratch.size()));
  } else {
    UnescapedString(scratch);
  }
}

}  // namespace velkor
