/*
 * Hands the message text and its duration to a field visitor under the keys Text and Duration.
 */
#include "levels/game_screen_info_text_settings.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(GameScreenInfoTextSettings, engine::DataAsset)

void GameScreenInfoTextSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("Text", _text);
  v.Field("Duration", _duration);
}
