/*
 * Draws an enemy's field of view as a flat fan cut short by obstacles, and reports when the player
 * enters or leaves it. Start builds the mesh from a set of angles, then Update moves the cone with
 * its target each frame and casts the rays anew at the refresh rate. The damage controller
 * supplies angle and range and, through its targeting event, the colour. The angles are fixed at
 * Start, while the range is read again on each rebuild.
 */
#include "characters/vision/custom_enemy_vision.h"

#include <algorithm>
#include <memory>
#include <string>

#include "characters/health/auto_damage_controller.h"
#include "characters/vision/vision_fan.h"
#include "core/utils/layer_names.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_DEFINE_TYPE(CustomEnemyVision, engine::Component)

namespace {

// The living body and the ragdoll are on different layers, and either one counts as the player.
bool IsPlayerBody(const engine::Collider& collider) {
  const int layer = collider.GetSceneObject().Layer();
  return layer == engine::Layers::NameToLayer(LayerNames::PlayerRagdoll) ||
         layer == engine::Layers::NameToLayer(LayerNames::PlayerCharacter);
}

}  // namespace

void CustomEnemyVision::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_damageController", _damageController);
  v.Field("_target", _target);
  v.Field("_meshRenderer", _meshRenderer);
  v.Field("_obstacle_mask", _obstacle_mask);
  v.Field("_positionOffset", _positionOffset);
  v.Field("_precision", _precision);
  v.Field("_refreshRate", _refreshRate);
  v.Field("_patrolColor", _patrolColor);
  v.Field("_attackColor", _attackColor);
}

void CustomEnemyVision::Initialize() {
  if (AutoDamageController* damage = _damageController.Get()) {
    // Removing first keeps a repeated Initialize from adding the handler twice.
    damage->OnSwitchTargeting.Remove(this, &CustomEnemyVision::SwitchColor);
    damage->OnSwitchTargeting.Add(this, &CustomEnemyVision::SwitchColor);
  }
}

void CustomEnemyVision::Dispose() {
  if (AutoDamageController* damage = _damageController.Get()) {
    damage->OnSwitchTargeting.Remove(this, &CustomEnemyVision::SwitchColor);
  }
  GetSceneObject().SetActive(false);
}

glm::vec4 CustomEnemyVision::CurrentColor() const {
  engine::MeshRenderer* renderer = _meshRenderer.Get();
  return renderer ? renderer->DrawColour() : _patrolColor;
}

void CustomEnemyVision::Start() {
  // Comes first because the corrected _precision feeds the angles below.
  ValidateAuthoredValues();
  if (_meshRenderer.Get() == nullptr) {
    engine::MeshRenderer* renderer = GetSceneObject().GetComponent<engine::MeshRenderer>();
    _meshRenderer = renderer ? renderer : &GetSceneObject().AddComponent<engine::MeshRenderer>();
  }
  engine::MeshRenderer& renderer = *_meshRenderer;
  // An authored material is kept; only the colour override below is set in both cases.
  if (!renderer.GetMaterial()) {
    std::shared_ptr<engine::Material> material = engine::Material::Transparent(_patrolColor);
    material->SetDoubleSided(true);
    renderer.SetMaterial(std::move(material));
  }
  renderer.SetColourOverride(_patrolColor);

  _angles = VisionFan::Angles(FovAngle(), _precision);
  _mesh = std::make_shared<engine::Mesh>(GetSceneObject().Name() + " fan", VisionFan::Build(_angles, Range()));
  _mesh->MarkDynamic();
  renderer.SetMesh(_mesh);
}

void CustomEnemyVision::Update() {
  _timer += engine::Engine::Current().GetTime().DeltaTime();
  FollowTarget();
  // With a rate of 0.1 and frames of 0.04, the sum reaches 0.12 on the third frame and the fan is
  // rebuilt; the extra 0.02 is dropped, not carried over. A rate of 0 rebuilds on each frame that
  // has any delta time.
  if (_timer > _refreshRate) {
    _timer = 0.0f;
    Rebuild();
  }
}

void CustomEnemyVision::SwitchColor(bool isTargeting) {
  if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
    renderer->SetColourOverride(isTargeting ? _attackColor : _patrolColor);
  }
}

void CustomEnemyVision::FollowTarget() {
  engine::SceneObject* target = _target.Get();
  if (target == nullptr) return;
  engine::Transform& cone = GetTransform();
  const engine::Transform& followed = target->GetTransform();
  cone.SetPosition(followed.Position() + _positionOffset);
  glm::vec3 forward = followed.Forward();
  // Keeps the fan level when the target leans or looks up or down.
  forward.y = 0.0f;
  // A target facing straight up or down leaves no horizontal direction, so the cone keeps its last
  // one.
  if (glm::dot(forward, forward) > 1e-12f) cone.SetForward(forward);
}

void CustomEnemyVision::Rebuild() {
  if (!_mesh) return;
  const float range = Range();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  const engine::Transform& cone = GetTransform();
  const glm::vec3 origin = cone.Position();

  // One centre point and then one per angle, so 5 angles give 6 points. Only positions are
  // replaced in the mesh, so their number and order have to match what Start built.
  std::vector<glm::vec3> points;
  points.reserve(_angles.size() + 1);
  points.emplace_back(0.0f);
  bool seen = false;
  for (float angle : _angles) {
    const glm::vec3 full = VisionFan::LocalDirection(angle, range);
    // A zero vector cannot be normalized, so forward stands in; with a range of 0 no ray is cast
    // anyway.
    const glm::vec3 local = glm::length(full) > 0.0f ? glm::normalize(full) : glm::vec3(0.0f, 0.0f, 1.0f);
    engine::RaycastHit hit;
    // The player is noticed only through these rays, so _obstacle_mask has to include the player's
    // layers as well as the walls.
    if (physics && range > 0.0f &&
        physics->RayCast(origin, cone.TransformDirection(local), &hit, range, _obstacle_mask,
                         engine::QueryTriggers::Ignore)) {
      // The player's body does not cut the fan. At a range of 10, a wall hit at 4 puts the point 4
      // away, while the player hit at 4 leaves it at the full range.
      if (IsPlayerBody(*hit.collider)) {
        seen = true;
        points.push_back(full);
      } else {
        points.push_back(local * hit.distance);
      }
    } else {
      points.push_back(full);
    }
  }
  // Told once after all rays, so a player covered by only some of them does not flip the state
  // back and forth within one rebuild.
  SetIsCollidePlayer(seen);
  _mesh->Modify([&](engine::Mesh::Data& data) { data.positions = std::move(points); });
}

void CustomEnemyVision::SetIsCollidePlayer(bool value) {
  // Listeners hear changes only, not every rebuild.
  if (_isCollidePlayer == value) return;
  _isCollidePlayer = value;
  OnSwitchPlayerVision.Invoke(value);
}

float CustomEnemyVision::FovAngle() const {
  const AutoDamageController* damage = _damageController.Get();
  return damage ? damage->FovAngle() : AutoDamageController::kDefaultFovAngle;
}

float CustomEnemyVision::Range() const {
  const AutoDamageController* damage = _damageController.Get();
  // A negative attack distance counts as 0, and so does a missing controller: no rays are cast and
  // the player is not seen.
  return damage ? std::max(damage->DistanceToAttack(), 0.0f) : 0.0f;
}

void CustomEnemyVision::ValidateAuthoredValues() {
  std::string problems;
  if (_damageController.Get() == nullptr) problems += " no _damageController, the cone has no range;";
  if (_precision < 1) {
    problems += " _precision " + std::to_string(_precision) + " -> 1;";
    _precision = 1;
  }
  // Written as a negated comparison so that NaN, which fails every comparison, is replaced too.
  if (!(_refreshRate >= 0.0f)) {
    problems += " _refreshRate " + std::to_string(_refreshRate) + " -> 0;";
    _refreshRate = 0.0f;
  }
  // All problems are gathered into one warning; the missing controller is only reported, while the
  // numbers have been corrected above.
  if (!problems.empty()) engine::LogWarning(GetSceneObject().Name() + ": authored vision values out of range:" + problems);
}
