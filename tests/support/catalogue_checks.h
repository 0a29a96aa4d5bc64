#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"

namespace velkor::testing {

// JSON as the catalogue tests write it, spread over lines for the reader:
// the blanks and line ends between tokens are dropped, so it compares byte
// for byte with the catalogue, which has none. Strings stay as written.
std::string CompactJson(std::string_view readable);

// Empty when `text` is one JSON document in valid UTF-8 by RapidJSON's
// reader; otherwise the reader's complaint and where it stopped.
std::string JsonReaderComplaint(std::string_view text);

// The project's source folder (docs/, examples/, tests/).
std::filesystem::path SourceFolder();

// Checks docs/katalog.schema.json and each catalogue against it with
// python3-jsonschema (tests/support/validate_catalogue.py); output holds one
// line per problem.
ProcessResult ValidateCatalogues(const std::vector<std::filesystem::path>& catalogues);

}  // namespace velkor::testing
