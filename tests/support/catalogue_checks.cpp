/*
 * Helpers for checking JSON catalogues: one strips the layout from expected text, one parses a
 * text strictly in the process, and one hands whole files to a Python script that checks them
 * against the schema.
 */
#include "support/catalogue_checks.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

namespace velkor::testing {

std::string CompactJson(std::string_view readable) {
  std::string compact;
  bool inString = false;
  bool escaped = false;
  for (const char c : readable) {
    if (inString) {
      compact.push_back(c);
      // The character after a backslash is taken as it is, so in "a\" b" the inner quote does not
      // end the string and the blank survives.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c != ' ' && c != '\n') {
      compact.push_back(c);
      inString = c == '"';
    }
  }
  return compact;
}

std::string JsonReaderComplaint(std::string_view text) {
  // The reader takes a NUL for the end of the text; JSON has none unescaped.
  if (text.find('\0') != std::string_view::npos) return "a NUL byte in the text";
  // StringStream reads up to a NUL, which a string_view need not have, so the copy supplies one.
  const std::string terminated(text);
  rapidjson::StringStream stream(terminated.c_str());
  rapidjson::BaseReaderHandler<> ignore;
  rapidjson::Reader reader;
  const rapidjson::ParseResult result =
      reader.Parse<rapidjson::kParseValidateEncodingFlag>(stream, ignore);
  if (result) return "";
  return std::string(rapidjson::GetParseError_En(result.Code())) + " at byte " +
         std::to_string(result.Offset());
}

std::filesystem::path SourceFolder() { return VELKOR_SOURCE_DIR; }

ProcessResult ValidateCatalogues(const std::vector<std::filesystem::path>& catalogues) {
  // The script gets the schema first and the catalogues after it.
  std::vector<std::string> arguments = {
      (SourceFolder() / "tests/support/validate_catalogue.py").string(),
      (SourceFolder() / "docs/katalog.schema.json").string()};
  for (const std::filesystem::path& catalogue : catalogues) arguments.push_back(catalogue.string());
  return RunProgram("/usr/bin/python3", std::filesystem::current_path(), arguments);
}

}  // namespace velkor::testing
