/*
 * Turns a moving blade's contacts into cuts. Each fixed step records the blade's position, and a
 * trigger or collision leads through Touch to CutBody, which cuts along the plane swept by the
 * edge since the previous recorded step.
 */
#include "engine/slicing/kit/knife.h"

#include "engine/assets/field_visitor.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_object.h"
#include "engine/slicing/kit/sliceable.h"
#include "engine/slicing/kit/slicer.h"

namespace engine {

ENGINE_DEFINE_TYPE(Knife, Component)

Collider* Knife::GetCollider() const {
  if (collider_) return collider_.Get();
  return GetSceneObject().GetComponent<Collider>();
}

bool Knife::IsCutting() const {
  const Collider* collider = GetCollider();
  return collider && collider->Enabled();
}

// Both positions start equal, so movement made while disabled never counts as a swing.
void Knife::OnEnable() { previousStep_ = lastStep_ = GetTransform().Position(); }

void Knife::FixedUpdate() {
  // CutPlane measures from the older position, so the motion does not vanish once the current one
  // has been recorded.
  previousStep_ = lastStep_;
  lastStep_ = GetTransform().Position();
}

glm::vec4 Knife::CutPlane() const {
  const Transform& t = GetTransform();
  const glm::vec3 edge = t.TransformDirection(edgeAxis_);
  const glm::vec3 motion = t.Position() - previousStep_;
  // Perpendicular to both edge and motion, so the plane contains both: an edge along +z moving
  // along +x gives a normal along +y.
  glm::vec3 normal = glm::cross(edge, motion);
  // Still, or sliding along its edge: the blade's flat decides.
  if (glm::dot(normal, normal) <= 1e-10f * glm::dot(edge, edge) * glm::dot(motion, motion) ||
      glm::dot(motion, motion) < 1e-12f) {
    normal = t.Right();
  }
  normal = glm::normalize(normal);
  // Points p on the plane satisfy dot(normal, p) == w.
  return glm::vec4(normal, glm::dot(normal, t.Position()));
}

bool Knife::CutBody(Sliceable& body) {
  if (!IsCutting() || !body.IsActiveAndEnabled()) return false;
  if (bodyFilter_ && !bodyFilter_(body)) return false;
  const glm::vec4 plane = CutPlane();
  if (!body.Cut(glm::vec3(plane), plane.w, options_, arena_, result_)) return false;
  ++cuts_;
  return true;
}

void Knife::Touch(Collider& other) {
  if (!IsCutting()) return;
  Sliceable* body = other.GetSceneObject().GetComponentInParent<Sliceable>();
  if (!body) return;
  // A blade in a character's hand touches its own body all the time.
  const Slicer* own = GetSceneObject().GetComponentInParent<Slicer>();
  // Only contacts are checked for the wielder; a direct CutBody call is not, and a knife without a
  // Slicer above it skips no body here.
  if (own && body->GetSlicer() == own) return;
  CutBody(*body);
}

void Knife::OnTriggerEnter(Collider& other) { Touch(other); }
void Knife::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Touch(*collision.collider);
}

void Knife::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("collider", collider_);
  v.Field("edgeAxis", edgeAxis_);
}

}  // namespace engine
