/*
 * Adds a randomly chosen sound effect to the base click.
 */
#include "ui/buttons/sound_button.h"

#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(SoundButton, ButtonBase)

void SoundButton::Reflect(engine::FieldVisitor& v) {
  ButtonBase::Reflect(v);
  v.Field("_clickSounds", _clickSounds);
}

void SoundButton::Click() {
  ButtonBase::Click();
  // The pick may come back empty, in which case nothing is played.
  if (auto sound = ListUtills::GetRandomElement(_clickSounds)) SoundManager::Instance().PlaySxf(*sound);
}
