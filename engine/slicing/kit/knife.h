#pragma once
// A blade that cuts. While its collider is enabled, every Sliceable body it
// touches (trigger enter or contact) is cut at once by the plane of its
// motion: the plane holding the blade's edge and the way it moved since the
// last fixed step, through the blade. A knife that has not moved, or moves
// along its edge, cuts by its flat (the plane normal to its local X).
// A knife below a character's Slicer never cuts that character's bodies.
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/slicing/slicer.h"

namespace engine {

class Collider;
class Sliceable;

class Knife final : public Component {
  ENGINE_TYPE(Knife)
 public:
  // Null: the collider on this object.
  void SetCollider(Collider* collider) { collider_ = collider; }
  Collider* GetCollider() const;
  glm::vec3 EdgeAxis() const { return edgeAxis_; }  // local direction of the edge
  void SetEdgeAxis(glm::vec3 axis) { edgeAxis_ = axis; }
  SliceOptions& Options() { return options_; }

  bool IsCutting() const;  // its collider is enabled
  // The world plane a cut would use now: unit normal, distance along it.
  glm::vec4 CutPlane() const;
  // Bodies the filter refuses are never cut (a blade that spares some characters).
  void SetBodyFilter(std::function<bool(Sliceable&)> filter) { bodyFilter_ = std::move(filter); }
  // Cuts the body if the knife is cutting and its filter lets it; true when it was cut.
  bool CutBody(Sliceable& body);
  int Cuts() const { return cuts_; }

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void Touch(Collider& other);

  Ref<Collider> collider_;
  glm::vec3 edgeAxis_{0.0f, 0.0f, 1.0f};
  SliceOptions options_;
  glm::vec3 previousStep_{0.0f};  // world position at the fixed step before the last
  glm::vec3 lastStep_{0.0f};
  int cuts_ = 0;
  std::function<bool(Sliceable&)> bodyFilter_;
  SliceArena arena_;
  SliceResult result_;
};

}  // namespace engine
