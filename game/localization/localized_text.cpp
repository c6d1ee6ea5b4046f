/*
 * Fills a label with the translation of its key and fills it again when the key, the values or the
 * loaded table change. Refresh does the work for all of these: it finds the label, fetches the
 * text and formats it only if the values cover its numbered places. The table's event is listened
 * to only while the component is enabled.
 */
#include "localization/localized_text.h"

#include <cctype>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "localization/localization_manager.h"
#include "ui/text_format.h"

ENGINE_DEFINE_TYPE(LocalizedText, engine::Component)

namespace {

// The first place ({n}) the values do not fill, or -1.
long MissingPlace(const std::string& format, std::size_t valueCount) {
  // For "{0} of {2}" with two values, {0} passes and the result is 2. Braces without a number
  // between them, such as {} or {a}, are not places and are skipped.
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '{') continue;
    std::size_t end = i + 1;
    std::size_t index = 0;
    while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) {
      index = index * 10 + static_cast<std::size_t>(format[end] - '0');
      ++end;
    }
    if (end > i + 1 && end < format.size() && format[end] == '}' && index >= valueCount) return static_cast<long>(index);
  }
  return -1;
}

}  // namespace

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::OnEnable() {
  // Zero means not subscribed, so enabling twice adds one listener.
  if (updated_ == 0) updated_ = LocalizationManager::I().LocalizationUpdated.Add([this] { Refresh(); }, this);
}

void LocalizedText::OnDisable() {
  // The manager may already be gone when the label is disabled; then only the handle is cleared.
  if (LocalizationManager* manager = LocalizationManager::ExistingInstance()) manager->LocalizationUpdated.Remove(updated_);
  updated_ = 0;
}

void LocalizedText::AddValues(std::vector<std::string> values) {
  // Despite the name, the new values replace the old ones. An empty list makes Refresh show the
  // text without formatting.
  _values = std::move(values);
  Refresh();
}

void LocalizedText::SetLocalizationKey(std::string key) {
  localizationKey = std::move(key);
  Refresh();
}

engine::Text* LocalizedText::Label() {
  // An assigned label takes precedence over a Text on the same object.
  if (text) return text.Get();
  return GetSceneObject().GetComponent<engine::Text>();
}

void LocalizedText::Refresh() {
  engine::Text* label = Label();
  if (!label) {
    engine::LogWarning("LocalizedText on '" + GetSceneObject().Name() + "' has no label to fill");
    return;
  }
  const std::string translated = LocalizationManager::I().GetString(localizationKey, caseType);
  if (_values.empty()) {
    label->SetText(translated);
    return;
  }
  // Checked before formatting, so FormatText is not handed a place without a value. Surplus values
  // pass: "{0}" with three values is formatted.
  if (const long place = MissingPlace(translated, _values.size()); place >= 0) {
    engine::LogWarning("LocalizedText '" + localizationKey + "': no value for {" + std::to_string(place) +
                       "}; shown unformatted");
    label->SetText(translated);
    return;
  }
  label->SetText(FormatText(translated, _values));
}

void LocalizedText::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("text", text);
  v.Field("localizationKey", localizationKey);
  v.Field("caseType", caseType);
  v.Field("_values", _values);
}
