#pragma once
// An enemy's visible sight cone: a flat fan on the ground in front of it that
// shows exactly what it can see. Every refresh period it casts one ray per fan
// angle against the obstacle layers; a ray that reaches the player's body or
// ragdoll means the player is seen, any other hit cuts the fan short there.
//  - The fan mesh's triangles are built once when the cone starts; rebuilds
//    only replace vertex positions (the ray count never changes).
//  - It follows its target every frame from the moment its object is active,
//    whether or not it was initialised; Initialize only wires the colours.
//  - Trigger volumes do not block sight.
#include <vector>

#include <glm/glm.hpp>

#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"

class AutoDamageController;

class CustomEnemyVision : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CustomEnemyVision)

 public:
  static constexpr int kDefaultPrecision = 60;

  // Raised only when the value changes.
  engine::Event<bool> OnSwitchPlayerVision;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  // Also deactivates the cone object.
  void Dispose() override;

  bool IsCollidePlayer() const { return _isCollidePlayer; }
  // The fan angles, fixed when the cone started; empty before.
  const std::vector<float>& Angles() const { return _angles; }
  // The colour the cone is drawn in now.
  glm::vec4 CurrentColor() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SwitchColor(bool isTargeting);
  void FollowTarget();
  void Rebuild();
  void SetIsCollidePlayer(bool value);
  float FovAngle() const;
  float Range() const;
  void ValidateAuthoredValues();

  engine::Ref<AutoDamageController> _damageController;
  engine::Ref<engine::SceneObject> _target;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  engine::LayerMask _obstacle_mask = ~engine::LayerMask{0};
  glm::vec3 _positionOffset{0.0f};
  int _precision = kDefaultPrecision;
  float _refreshRate = 0.0f;  // seconds
  glm::vec4 _patrolColor{1.0f, 1.0f, 1.0f, 0.35f};
  glm::vec4 _attackColor{1.0f, 0.0f, 0.0f, 0.35f};
  float _timer = 0.0f;
  bool _isCollidePlayer = false;

  std::vector<float> _angles;
  std::shared_ptr<engine::Mesh> _mesh;
};
