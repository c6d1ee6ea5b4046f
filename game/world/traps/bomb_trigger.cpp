/*
 * Keeps a list of the damageable objects inside the volume and, once the player arms the bomb,
 * detonates after a delay. Trigger enter and exit maintain the list whether or not the bomb is
 * armed, so objects already inside at arming time are hit too. _destroyHandle holds the one
 * pending step, first the fuse and then the removal, and doubles as the armed flag.
 */
#include "world/traps/bomb_trigger.h"

#include <algorithm>

#include "characters/health/i_damaged_object.h"
#include "core/delay_manager.h"
#include "core/utils/effects_utils.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(BombTrigger, TriggerBase)

void BombTrigger::Reflect(engine::FieldVisitor& v) {
  TriggerBase::Reflect(v);
  v.Field("_delayExplosion", _delayExplosion);
  v.Field("_damageInfo", _damageInfo);
  v.Field("_explodeEffect", _explodeEffect);
  v.Field("_flashEffect", _flashEffect);
  v.Field("_activateZone", _activateZone);
  v.Field("_deactivateZone", _deactivateZone);
  v.Field("_animator", _animator);
  v.Field("_minDelayToPlayTimerSound", _minDelayToPlayTimerSound);
  v.Field("_timerSound", _timerSound);
  v.Field("_explosionSound", _explosionSound);
}

void BombTrigger::Start() {
  SwitchZones(false);
  _levelDisposal.Listen([this] { CancelPending(); }, this);
}

void BombTrigger::OnDestroy() {
  _levelDisposal.Stop();
  CancelPending();
}

void BombTrigger::SwitchZones(bool isArmed) {
  if (engine::SceneObject* idle = _deactivateZone.Get()) idle->SetActive(!isArmed);
  if (engine::SceneObject* armed = _activateZone.Get()) armed->SetActive(isArmed);
}

void BombTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& object = other.GetSceneObject();
  // The interface is cast to a component so that a Ref can hold it and notice when it is
  // destroyed.
  auto* damaged = dynamic_cast<engine::Component*>(object.GetComponent<IDamagedObject>());
  if (!damaged) return;
  // One entry per scene object, so an object that enters with several colliders is damaged once.
  const bool tracked = std::ranges::any_of(_currentIDamagedObjects, [&](const Tracked& t) { return t.object == &object; });
  if (!tracked) _currentIDamagedObjects.push_back({engine::Ref<engine::SceneObject>(object), damaged});
}

void BombTrigger::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject* object = &other.GetSceneObject();
  std::erase_if(_currentIDamagedObjects, [&](const Tracked& t) { return t.object == object; });
}

void BombTrigger::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  // A live handle means the fuse is burning or the removal is waiting; a second one would detonate
  // the bomb twice.
  if (_destroyHandle) return;
  if (_flashEffect) EffectsUtils::Spawn(_flashEffect.Get());
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Activate");
  SwitchZones(true);
  _destroyHandle = DelayManager::Instance().ExecuteInTime(_delayExplosion, [this] { Detonate(); }, this);
  if (_delayExplosion > _minDelayToPlayTimerSound && !_timerSound.empty()) {
    SoundManager::Instance().PlayControllableSfx(_timerSound);
  }
}

void BombTrigger::Detonate() {
  if (_explodeEffect) EffectsUtils::Spawn(_explodeEffect.Get());
  if (!_timerSound.empty()) SoundManager::Instance().StopControllableSfx(_timerSound, true);
  if (!_explosionSound.empty()) SoundManager::Instance().PlaySxf(_explosionSound);
  const glm::vec3 centre = GetTransform().Position();
  // A victim's death may change the list (its colliders leave the volume).
  const std::vector<Tracked> victims = _currentIDamagedObjects;
  for (const Tracked& victim : victims) {
    engine::SceneObject* object = victim.object.Get();
    auto* damaged = dynamic_cast<IDamagedObject*>(victim.damaged.Get());
    // Either reference may have died since it was listed, for example through an earlier victim in
    // this loop.
    if (!object || !damaged) continue;
    const glm::vec3 away = object->GetTransform().Position() - centre;
    // Only the direction counts, not the distance: an offset of (3, 0, 4) gives (0.6, 0, 0.8). An
    // object at the bomb's centre gets zero, since normalizing a zero vector would divide by zero.
    _damageInfo.ForceDirection = glm::length(away) > 1e-5f ? glm::normalize(away) : glm::vec3(0.0f);
    damaged->TryDamage(_damageInfo);
  }
  // Storing this handle keeps the bomb armed until the frame ends, so it cannot be armed again
  // meanwhile.
  _destroyHandle = DelayManager::Instance().ExecuteInEndOnFrame([this] { engine::Destroy(GetSceneObject()); }, this);
}

void BombTrigger::CancelPending() {
  if (!_destroyHandle) return;
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_destroyHandle);
  _destroyHandle = {};
}
