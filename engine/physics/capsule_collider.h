#pragma once
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  ENGINE_TYPE(CapsuleCollider)
 public:
  enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

  Shape GetShape() const override { return Shape::Capsule; }
  float Radius() const { return radius_; }  // metres
  void SetRadius(float radius);
  // End to end, caps included, metres; never less than twice the radius.
  float Height() const { return height_; }
  void SetHeight(float height);
  Axis Direction() const { return direction_; }
  void SetDirection(Axis axis);

  void Reflect(FieldVisitor& v) override;

 protected:
  void LocalExtent(glm::vec3& min, glm::vec3& max) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine
