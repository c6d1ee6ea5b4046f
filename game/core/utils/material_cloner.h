#pragma once
#include "engine/render/render.h"
#include "engine/scene/scene.h"

// Gives its renderer a material of its own when created, so changing this
// object's material does not change the others that shared it.
class MaterialCloner : public engine::Component {
  ENGINE_TYPE(MaterialCloner)
 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::MeshRenderer> meshRenderer;
};
