#pragma once
// A joint holds the Rigidbody on its object to another body (or to the world
// when none is set). Frames are taken from the poses at the time the joint is
// built, so author bones in their rest pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

namespace detail {
struct PhysicsScene;
struct JointState;
}  // namespace detail

class Joint : public Component {
  ENGINE_TYPE(Joint)
 public:
  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // Pivot in this object's local space (metres) and the joint's main axis
  // (twist for a character joint, rotation for a hinge), local space.
  glm::vec3 Anchor() const { return anchor_; }
  void SetAnchor(glm::vec3 anchor);
  glm::vec3 Axis() const { return axis_; }
  void SetAxis(glm::vec3 axis);
  // Whether the two joined bodies still collide with each other.
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void MarkDirty();

 private:
  friend struct detail::PhysicsScene;

  Ref<Rigidbody> connectedBody_;
  glm::vec3 anchor_{0.0f};
  glm::vec3 axis_{1.0f, 0.0f, 0.0f};
  bool enableCollision_ = false;
  bool registered_ = false;
  bool dirty_ = false;
  detail::JointState* state_ = nullptr;  // owned by the PhysicsWorld
  // The joint frame in each object's space, taken when the joint is first built
  // so that rebuilding a body (a ragdoll going limp) keeps the rest pose.
  bool framesTaken_ = false;
  glm::vec3 framePositionA_{0.0f}, framePositionB_{0.0f};
  glm::quat frameRotationA_{1, 0, 0, 0}, frameRotationB_{1, 0, 0, 0};
};

}  // namespace engine
