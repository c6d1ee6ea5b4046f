/*
 * Restarts an authored group of particle systems: it gathers them without duplicates, then stops
 * and plays them.
 */
#include "presentation/effects/effect.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(Effect, engine::Component)

void Effect::Replay() {
  // A listed system may also sit below another listed one; restart it once.
  std::vector<engine::ParticleSystem*> systems;
  for (const auto& listed : particleSystems) {
    engine::ParticleSystem* system = listed.Get();
    if (system == nullptr) continue;
    auto below = system->GetSceneObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    for (engine::ParticleSystem* found : below) {
      // If A and its child B are both listed, B is found twice but added once.
      if (std::find(systems.begin(), systems.end(), found) == systems.end()) systems.push_back(found);
    }
  }
  // Two passes, so no Stop comes after a Play, whatever the order of the list.
  for (engine::ParticleSystem* system : systems) system->Stop();
  for (engine::ParticleSystem* system : systems) system->Play();
}

void Effect::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("particleSystems", particleSystems);
}
