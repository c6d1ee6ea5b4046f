/*
 * Picks one table for the device's language, loads it and answers text lookups from it. Initialize
 * reads the device's tag, ChooseData matches it to a configured table, and the parsed file fills
 * the map before LocalizationUpdated fires. If a step fails, the map is left as it was and a key
 * without an entry comes back as its own text.
 */
#include "localization/localization_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/device_facts.h"
#include "localization/utf8.h"

ENGINE_DEFINE_TYPE(LocalizationManager, engine::Component)

namespace {

constexpr const char* kFallbackLanguage = "en";

// "zh-Hant" for a tag with a script, else the bare code; English when the device cannot tell.
std::string LanguageOfDevice(bool withScript) {
  const auto* device = engine::Engine::Current().GetService<engine::DeviceFacts>();
  if (!device) return kFallbackLanguage;
  const engine::LanguageTag tag = device->SystemLanguage();
  if (tag.language.empty()) return kFallbackLanguage;
  return withScript && !tag.script.empty() ? tag.language + "-" + tag.script : tag.language;
}

}  // namespace

void LocalizationManager::Initialize() {
  LocalizationUpdated.Add([] {});  // firing is always safe
  _currentLanguage = LanguageOfDevice(true);
  const LocalizationData* data = ChooseData();
  if (!data) return;
  const engine::Resources* resources = engine::Resources::TryCurrent();
  const std::optional<std::string> table = resources ? resources->ReadText(data->CommonAsset()) : std::nullopt;
  // Covers both a missing resource system and a file that cannot be read. The event does not fire
  // then, as there is nothing new to show.
  if (!table) {
    engine::LogError("LocalizationManager: no table '" + data->CommonAsset() + "' for '" + data->Language() +
                     "'; texts show their keys");
    return;
  }
  _commonLocalization = ParseLocalizationTable(*table);
  // Fired after the assignment because listeners call GetString at once.
  LocalizationUpdated.Invoke();
}

const LocalizationData* LocalizationManager::ChooseData() const {
  const std::vector<LocalizationData>& all = dataContainer.localizations;
  // The fuller tag goes first: a "zh-Hant" device takes a "zh-Hant" table, else a plain "zh" one,
  // and only then English. Among equal tags the first listed wins.
  for (const std::string& language : {_currentLanguage, LanguageOfDevice(false)}) {
    for (const LocalizationData& data : all) {
      if (data.Language() == language) return &data;
    }
  }
  const LocalizationData* english = nullptr;
  for (const LocalizationData& data : all) {
    if (data.Language() != kFallbackLanguage) continue;
    // Reached only when neither tag matched, so a doubled English entry is an error for other
    // languages, while an English device has already taken the first.
    if (english) {
      engine::LogError("LocalizationManager: more than one English table; texts show their keys");
      return nullptr;
    }
    english = &data;
  }
  if (!english) engine::LogError("LocalizationManager: no table for '" + _currentLanguage + "' and none in English; texts show their keys");
  return english;
}

std::string LocalizationManager::GetString(const std::string& localizationKey, CaseType caseType) const {
  const auto entry = _commonLocalization.find(localizationKey);
  if (entry == _commonLocalization.end()) return localizationKey;
  // Escapes are resolved before the case changes. Upper-casing first would turn \n into \N, which
  // is not a known escape and would show as written.
  const std::string text = ResolveEscapes(entry->second);
  switch (caseType) {
    case CaseType::Original: return text;
    case CaseType::Upper: return ToUpperUtf8(text);
    case CaseType::Lower: return ToLowerUtf8(text);
  }
  // Reached only when caseType holds a number outside the enum.
  return localizationKey;
}

void LocalizationManager::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("dataContainer", dataContainer);
}
