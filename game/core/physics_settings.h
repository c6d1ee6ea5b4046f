#pragma once
// The physics set-up the whole game shares, applied once at start-up: the
// fixed step and the layer pairs that never collide (a character's own bone
// colliders sit inside its capsule and must not shove it).
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"

class PhysicsSettings : public engine::DataAsset {
  ENGINE_TYPE(PhysicsSettings)

 public:
  static constexpr float kDefaultFixedTimestep = 0.02f;  // seconds

  struct LayerPair {
    std::string LayerA;
    std::string LayerB;
    void Reflect(engine::FieldVisitor& v);
  };

  void Reflect(engine::FieldVisitor& v) override;

  float FixedTimestep() const { return _fixedTimestep; }
  const std::vector<LayerPair>& IgnoredCollisions() const { return _ignoredCollisions; }

  // Sets the engine's fixed step and turns the listed pairs' collisions off.
  // An unknown layer name or a step that is not positive is logged and skipped.
  void Apply() const;

 private:
  float _fixedTimestep = kDefaultFixedTimestep;
  std::vector<LayerPair> _ignoredCollisions;
};
