/*
 * Exposes the kill types and their sounds to the field visitor.
 */
#include "characters/health/kill_sound_info.h"

#include "engine/assets/field_visitor.h"

void KillSoundInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("KillTypes", KillTypes);
  v.Field("Sounds", Sounds);
}
