/*
 * Describes a ball by a single radius, on top of what Collider already holds; GetShape reports the
 * kind that tells other code which class it has.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_TYPE(SphereCollider)
 public:
  Shape GetShape() const override { return Shape::Sphere; }
  ColliderBounds Bounds() const override;
  float Radius() const { return radius_; }  // metres, scaled by the largest scale axis
  void SetRadius(float radius);

  void Reflect(FieldVisitor& v) override;

 protected:
  void LocalExtent(glm::vec3& min, glm::vec3& max) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
