/*
 * Visits the asset's own fields after the base's; SoundManager takes its clips from the database
 * held here.
 */
#include "presentation/sound/sound_settings.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SoundSettings, engine::DataAsset)

void SoundSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("ReviveTimerChangeValueSound", ReviveTimerChangeValueSound);
  v.Field("soundDatabase", soundDatabase);
}
