/*
 * Writes the level number into the title each time the screen shows, going through WriteHudLabel
 * so that localized labels work too.
 */
#include "ui/hud/level_complete_ui_element.h"

#include "core/statistics_manager.h"
#include "engine/assets/field_visitor.h"
#include "ui/hud/hud_label.h"

ENGINE_DEFINE_TYPE(LevelCompleteUiElement, engine::Component)

void LevelCompleteUiElement::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_currentLevelText", _currentLevelText);
  v.Field("_levelTextFormat", _levelTextFormat);
}

void LevelCompleteUiElement::Show() {
  if (engine::Text* label = _currentLevelText.Get()) {
    // One is added to the completed count: 4 completed levels give 5.
    WriteHudLabel(*label, _levelTextFormat, {std::to_string(StatisticsManager::Instance().CompletedLevelsCount() + 1)});
  }
}
