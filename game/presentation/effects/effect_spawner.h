#pragma once
// Holds one authored effect and keeps its source out of sight.
#include "engine/scene/scene.h"
#include "presentation/effects/effect_spawn_info.h"

class EffectSpawner : public engine::Component {
  ENGINE_TYPE(EffectSpawner)

 public:
  const EffectSpawnInfo& Info() const { return info; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  EffectSpawnInfo info;
};
