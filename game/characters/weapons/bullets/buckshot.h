#pragma once
// A shot that splits at once into pellets spread around its flight direction,
// then removes itself. The first pellet flies exactly along its forward.
#include <memory>

#include "characters/weapons/bullets/bullet_base.h"
#include "engine/assets/template.h"

class Buckshot : public BulletBase {
  ENGINE_TYPE(Buckshot)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  // Pellets for a count: every whole number from 0 below it (5 gives 5, 5.5 gives 6).
  static int PelletCount(float buckEntityCount);

 protected:
  void Start() override;
  // It does not fly: the pellets do.
  void Update() override {}

 private:
  void SpawnPellets(const std::vector<glm::vec2>& offsets);

  float _buckEntityCount = 0.0f;
  float _spreadRadius = 0.0f;
  std::shared_ptr<const engine::Template> _buckEntityTemplate;
};
