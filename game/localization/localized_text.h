#pragma once
// A label that shows its key's text in the device's language, formatted
// with its values when it has any, and follows LocalizationUpdated while enabled.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "localization/case_type.h"

class LocalizedText final : public engine::Component {
  ENGINE_TYPE(LocalizedText)
 public:
  // Sets the format arguments ({0}, {1} ...) and refreshes.
  void AddValues(std::vector<std::string> values);
  void SetLocalizationKey(std::string key);
  const std::string& LocalizationKey() const { return localizationKey; }
  void Refresh();

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Text* Label();

  engine::Ref<engine::Text> text;  // null: the label on this object
  std::string localizationKey;
  CaseType caseType = CaseType::Original;
  std::vector<std::string> _values;  // empty: the text is not formatted
  engine::ListenerId updated_ = 0;
};
