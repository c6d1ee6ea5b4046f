#pragma once
// Base of the collider components. A collider is in the physics world while it
// is enabled and its object is active; disabling it takes it out (and ends its
// contacts). Shapes are built from the authored fields and the object's scale
// when the collider joins the world or Refresh() is called after a change.
#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct PhysicsObject;
struct PhysicsScene;
}  // namespace detail

// An axis-aligned box in world space, metres.
struct ColliderBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  bool Contains(glm::vec3 p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
};

class Collider : public Component {
  ENGINE_TYPE(Collider)
 public:
  enum class Shape { Box, Sphere, Capsule, ConvexHull, Mesh };
  virtual Shape GetShape() const = 0;

  // Triggers report overlaps and push nothing.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the object's local space, metres before scale.
  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center);

  // The world-space box around the shape as it stands now (centre, scale and pose applied).
  virtual ColliderBounds Bounds() const;

  // The body this collider is part of; null for a static collider or one not in the world.
  Rigidbody* AttachedRigidbody() const;
  // Rebuilds the shape from the fields (needed after the object's scale changes).
  void Refresh();

  void Reflect(FieldVisitor& v) override;

 protected:
  // The shape's extent around Center() in the object's unscaled local space.
  virtual void LocalExtent(glm::vec3& min, glm::vec3& max) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::PhysicsScene;

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  detail::PhysicsObject* physicsObject_ = nullptr;  // owned by the PhysicsWorld
  int childIndex_ = 0;
  bool registered_ = false;
  bool dirty_ = false;
};

}  // namespace engine
