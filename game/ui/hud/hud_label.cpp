/*
 * Writes label text by one of two routes, chosen by whether the label's object carries a
 * LocalizedText.
 */
#include "ui/hud/hud_label.h"

#include "engine/scene/scene_object.h"
#include "localization/localized_text.h"
#include "ui/text_format.h"

void WriteHudLabel(engine::Text& label, const std::string& format, const std::vector<std::string>& values) {
  if (auto* localized = label.GetSceneObject().GetComponent<LocalizedText>()) {
    // The format argument is not used on this path; only the values are handed over.
    localized->AddValues(values);
    return;
  }
  label.SetText(FormatText(format, values));
}

void WriteHudText(engine::Text& label, const std::string& textOrKey) {
  if (auto* localized = label.GetSceneObject().GetComponent<LocalizedText>()) {
    localized->SetLocalizationKey(textOrKey);
    return;
  }
  label.SetText(textOrKey);
}
