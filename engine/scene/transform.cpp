/*
 * Stores the pose relative to the parent and works out world values by recursion up the parent
 * chain at each read, so moving a parent moves its children with no update pass. World setters
 * convert back into the parent's space and write local fields, and the pose setters raise the
 * shared change counter. SetParent also rewires the child lists and then notifies the owner, which
 * lets the World update its roots and activation.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/euler_angles.h"
#include "engine/scene/scene_object.h"

namespace engine {

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation_ = EulerToQuat(degrees); ++poseChanges_; }
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

glm::mat4 Transform::LocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::vec3 Transform::Position() const {
  return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
  // The inverse matrix undoes the parent's scale too: under an unrotated parent at x = 10 with
  // scale 2, world x = 14 is stored as local x = 2.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  ++poseChanges_;
}

glm::quat Transform::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  rotation = glm::normalize(rotation);
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
  ++poseChanges_;
}

glm::vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetForward(glm::vec3 forward) { LookAt(Position() + forward); }

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
  glm::vec3 forward = target - Position();
  if (glm::dot(forward, forward) < 1e-12f) return;
  forward = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, forward);
  if (glm::dot(right, right) < 1e-12f) {  // up parallel to forward: any perpendicular will do
    right = glm::cross(glm::vec3(0, 0, 1), forward);
    // Z fails as well when forward lies along Z, and X is then perpendicular to it.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(1, 0, 0), forward);
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(forward, right);
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; normalizing stops rounding errors
  // from building up over many calls.
  localRotation_ = glm::normalize(localRotation_ * EulerToQuat(eulerDegrees));
  ++poseChanges_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would make
  // every walk up the parents endless.
  if (parent && parent->IsChildOf(*this)) {
    LogError("SetParent refused: " + parent->owner_->Name() + " is " + owner_->Name() + " or one of its children");
    return;
  }
  // Read the world pose before relinking, as it depends on the old parent.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  ++poseChanges_;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // World scale 6 under parent scale 2 becomes local 3; an axis where the parent's scale is 0
    // keeps the world value instead of dividing by zero.
    localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                            parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                            parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
  }
  // Comes last because the World may run component steps here, and they should see the final links
  // and pose.
  owner_->OnParentChanged();
}

int Transform::SiblingIndex() const {
  if (!parent_) return owner_->RootIndex();
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  std::vector<Transform*>& siblings = parent_->children_;
  std::erase(siblings, this);
  // The limit is the size without this transform: moving A to 5 in A, B, C clamps to 2 and gives
  // B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_->Name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a branch without the rest of the path does not end the search.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
