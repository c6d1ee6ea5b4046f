/*
 * Writes the level number into a label when the screen shows; a count that changes later appears
 * at the next Show.
 */
#include "ui/hud/ui_level_number.h"

#include <string>

#include "core/game_container.h"
#include "core/statistics_manager.h"
#include "engine/assets/field_visitor.h"
#include "ui/hud/hud_label.h"

ENGINE_DEFINE_TYPE(UiLevelNumber, engine::Component)

void UiLevelNumber::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_levelText", _levelText);
  v.Field("_offset", _offset);
}

void UiLevelNumber::Show() {
  engine::Text* label = _levelText.Get();
  if (!label) return;
  const auto& texts = GameContainer::Instance().GetTextsSettingsBase();
  // Without a settings object, a default-constructed one supplies the format.
  const std::string format = texts ? texts->LevelFormat : TextsSettingsBase{}.LevelFormat;
  // With 4 completed levels and the default offset of 1, the number is 5.
  WriteHudLabel(*label, format, {std::to_string(StatisticsManager::Instance().CompletedLevelsCount() + _offset)});
}
