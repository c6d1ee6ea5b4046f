/*
 * Describes a box to the collider base by its edge lengths; the base adds the centre offset and
 * the object's transform when it works out world bounds.
 */
#pragma once
#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_TYPE(BoxCollider)
 public:
  Shape GetShape() const override { return Shape::Box; }
  glm::vec3 Size() const { return size_; }  // full edge lengths, metres before scale
  void SetSize(glm::vec3 size);

  void Reflect(FieldVisitor& v) override;

 protected:
  void LocalExtent(glm::vec3& min, glm::vec3& max) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
