#pragma once
// The interface texts of the device's language, chosen once at start-up
// (English when the device's is not translated). Labels read them through
// LocalizedText and refresh on LocalizationUpdated.
#include <string>

#include "core/scene_singleton.h"
#include "engine/core/event.h"
#include "localization/case_type.h"
#include "localization/localization_data.h"
#include "localization/localization_table.h"

class LocalizationManager final : public SceneSingleton<LocalizationManager> {
  ENGINE_TYPE(LocalizationManager)
 public:
  static LocalizationManager& I() { return Instance(); }

  // Fired after the table is filled.
  engine::Event<> LocalizationUpdated;

  void Initialize() override;

  // The key itself when the table has no such entry.
  std::string GetString(const std::string& localizationKey, CaseType caseType = CaseType::Original) const;
  const std::string& CurrentLanguage() const { return _currentLanguage; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  const LocalizationData* ChooseData() const;

  LocalizationDataContainer dataContainer;
  std::string _currentLanguage;
  LocalizationTable _commonLocalization;
};
