#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/settings.h"

namespace velkor {

// A setting the run refuses before it writes anything, since it would write
// somewhere other than meant.
struct SettingRefusal {
  enum class Kind {
    kBackslash,  // an output's path holds a '\', which separates no folders here
    kOverlong,   // the line is longer than a piece the reader takes at once
  };
  Kind kind = Kind::kBackslash;
  std::string_view key;
  std::string value;
};

// The output paths with a backslash (Flistname, NeuFlistname, JsonListe,
// HtmlOrdner, where switched on), then the first overlong setting.
std::vector<SettingRefusal> FindSettingRefusals(const Settings& settings);

// The path with '/' for every '\'.
std::string WithSlashes(std::string_view path);

// What the refusal means, without the "Err:" of a run's line: "Flistname
// listen\FILES.TXT enthaelt einen Backslash ...".
std::string SettingRefusalText(const SettingRefusal& refusal);

}  // namespace velkor
