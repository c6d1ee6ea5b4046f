/*
 * Reads the authored physics values by field name and pushes them into the running engine.
 */
#include "core/physics_settings.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"

ENGINE_DEFINE_TYPE(PhysicsSettings, engine::DataAsset)

void PhysicsSettings::LayerPair::Reflect(engine::FieldVisitor& v) {
  v.Field("LayerA", LayerA);
  v.Field("LayerB", LayerB);
}

void PhysicsSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("_fixedTimestep", _fixedTimestep);
  v.Field("_ignoredCollisions", _ignoredCollisions);
}

void PhysicsSettings::Apply() const {
  // A NaN step fails this comparison as well, so it takes the warning branch.
  if (_fixedTimestep > 0.0f) {
    engine::Engine::Current().GetTime().SetFixedDeltaTime(_fixedTimestep);
  } else {
    engine::LogWarning("PhysicsSettings: fixed step " + std::to_string(_fixedTimestep) +
                       " is not positive; the engine's step stays");
  }
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  // Without a physics world the step set above still holds; only the pairs are skipped.
  if (!physics) return;
  for (const LayerPair& pair : _ignoredCollisions) {
    const int a = engine::Layers::NameToLayer(pair.LayerA);
    const int b = engine::Layers::NameToLayer(pair.LayerB);
    if (a < 0 || b < 0) {
      // When both names are unknown the message gives only LayerA.
      engine::LogWarning("PhysicsSettings: no layer named \"" + (a < 0 ? pair.LayerA : pair.LayerB) +
                         "\"; that pair still collides");
      continue;
    }
    // Pairs are only ever switched off: applying again with a shorter list does not make a dropped
    // pair collide again.
    physics->SetLayersCollide(a, b, false);
  }
}
