/*
 * Finds settings that would lead the output astray and words each refusal in German.
 * FindSettingRefusals only collects, so one run can report several at once; SettingRefusalText
 * then turns each into a sentence without changing the settings.
 */
#include "app/settings_refusals.h"

#include "text/text_reader.h"

namespace velkor {

namespace {

void AddBackslashPath(bool enabled, std::string_view key, const std::string& path,
                      std::vector<SettingRefusal>& refusals) {
  if (!enabled || path.find('\\') == std::string::npos) return;
  // The key is kept as a view, so its characters must outlive the refusal, as the literals passed
  // below do.
  refusals.push_back({SettingRefusal::Kind::kBackslash, key, path});
}

}  // namespace

std::vector<SettingRefusal> FindSettingRefusals(const Settings& settings) {
  std::vector<SettingRefusal> refusals;
  AddBackslashPath(true, "Flistname", settings.mainListPath, refusals);
  AddBackslashPath(settings.newListEnabled, "NeuFlistname", settings.newListPath, refusals);
  AddBackslashPath(settings.catalogueEnabled, "JsonListe", settings.cataloguePath, refusals);
  AddBackslashPath(settings.siteEnabled, "HtmlOrdner", settings.siteFolder, refusals);
  if (!settings.overlongKey.empty()) {
    // The value stays empty, since the text for this kind names only the key.
    refusals.push_back({SettingRefusal::Kind::kOverlong, settings.overlongKey, {}});
  }
  return refusals;
}

std::string WithSlashes(std::string_view path) {
  std::string slashed(path);
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  return slashed;
}

// Both kinds give a text that is not empty, which ListBoard needs when it raises the first letter.
std::string SettingRefusalText(const SettingRefusal& refusal) {
  const std::string key(refusal.key);
  switch (refusal.kind) {
    case SettingRefusal::Kind::kBackslash:
      // On Linux a backslash is part of a name: the file would be one named
      // "listen\FILES.TXT" next to the configuration, and the real list
      // would go stale.
      return key + " " + refusal.value + " enthaelt einen Backslash, der unter Linux keine "
             "Ordner trennt; gemeint ist wohl " + WithSlashes(refusal.value) +
             "; der Lauf bricht ab, bevor er etwas schreibt";
    case SettingRefusal::Kind::kOverlong:
      return "die Zeile mit " + key + " ist laenger als " + std::to_string(kTextPieceLength) +
             " Zeichen; gekuerzt wuerde der Wert etwas anderes nennen, und der Lauf bricht ab, "
             "bevor er etwas schreibt";
  }
  // Reached only by a value outside the enum; it gives the function a result there too.
  return "";
}

}  // namespace velkor
