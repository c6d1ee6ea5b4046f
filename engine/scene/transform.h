#pragma once
// Position, rotation and scale in a parent/child hierarchy.
// Axes: X right, Y up, Z forward (left-handed, as game editors author levels).
// Units: metres; rotations are quaternions, Euler angles in degrees applied Z, X, Y.
// World values are derived from the parent chain on each read; hierarchies are shallow.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return *owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position) { localPosition_ = position; ++poseChanges_; }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation) { localRotation_ = glm::normalize(rotation); ++poseChanges_; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale) { localScale_ = scale; ++poseChanges_; }
  // Counts every local pose change of any transform, so a reader of world
  // poses (the physics) can tell that none moved since it last looked.
  static uint64_t PoseChanges() { return poseChanges_; }
  glm::vec3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  void SetForward(glm::vec3 forward);

  // Turns so that Forward() points at the target, keeping `up` as close as it can.
  void LookAt(glm::vec3 target, glm::vec3 up = glm::vec3(0, 1, 0));
  void Translate(glm::vec3 offset) { SetPosition(Position() + offset); }
  void Rotate(glm::vec3 eulerDegrees);  // in local space

  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }

  Transform* Parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays (the usual case).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(size_t index) const { return *children_[index]; }
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;
  // A direct or nested child by path ("Body/Head"), active or not.
  Transform* Find(std::string_view path) const;
  Transform& Root();

 private:
  SceneObject* owner_;
  Transform* parent_ = nullptr;
  static inline uint64_t poseChanges_ = 0;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
