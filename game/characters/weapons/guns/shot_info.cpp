/*
 * Binds one muzzle's two scene references to their authored field names.
 */
#include "characters/weapons/guns/shot_info.h"

#include "engine/assets/field_visitor.h"

void ShotInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Animator", Animator);
  v.Field("BulletSpawnPoint", BulletSpawnPoint);
}
