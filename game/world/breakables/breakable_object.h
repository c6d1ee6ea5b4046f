#pragma once
// An object that shatters into pre-cut fragments: hit hard enough by a body,
// entered by a collider when its own collider is a trigger, or tapped when
// mouseClickDestroy is on. The fragments fly apart with random forces, lose
// their colliders after waitForRemoveCollider, freeze after waitForRemoveRigid
// and are removed with the object after waitForDestroy (all scaled seconds).
//  - The intact model is the child named "object"; without it nothing breaks.
//  - The broken version's child "fragments" holds the pieces.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/platform/haptics.h"
#include "engine/platform/input.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"

class BreakableObject : public engine::Component {
  ENGINE_TYPE(BreakableObject)

 public:
  static constexpr const char* kIntactChildName = "object";
  static constexpr const char* kFragmentsChildName = "fragments";

  void Reflect(engine::FieldVisitor& v) override;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Break();

  bool IsBroken() const { return broken; }
  // The pieces of the broken version; empty while intact.
  std::vector<engine::SceneObject*> Pieces() const;

  std::shared_ptr<const engine::Template> fragments;
  float waitForRemoveCollider = 1.0f;
  float waitForRemoveRigid = 10.0f;
  float waitForDestroy = 2.0f;
  float explosiveForce = 350.0f;
  float durability = 5.0f;  // relative speed needed to break on impact
  std::shared_ptr<const engine::Template> breakParticles;
  bool mouseClickDestroy = false;
  std::vector<std::string> breakSounds;
  engine::HapticKind breakImpact = engine::HapticKind::None;
  engine::LayerMask ignoredCollisionLayers = 0;
  engine::LayerMask ignoredTriggerLayers = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPointer(const engine::PointerEvent& pointer);
  void Shatter();
  void SpawnBreakParticles();
  void RemoveColliders();
  void FreezeBodies();

  engine::Ref<engine::SceneObject> fragmentd;
  bool broken = false;
  engine::Ref<engine::SceneObject> frags;
  engine::Ref<engine::Collider> breakableCollider;
  engine::ListenerId pointerListener = 0;
};
