/*
 * Keeps a list of the damageable objects inside the trigger volume and strikes each of them when a
 * destroyable component on the same object raises OnShouldDestroy. Start hooks Explode to that
 * event and OnDestroy unhooks it. Trigger enter and exit edit the list in between, and Explode
 * works from a copy of it.
 */
#include "characters/health/explosive_damage.h"

#include <algorithm>

#include "characters/health/i_damaged_object.h"
#include "characters/health/i_destroyable.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(ExplosiveDamage, engine::Component)

void ExplosiveDamage::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_damageInfo", _damageInfo);
}

void ExplosiveDamage::Start() {
  for (const auto& component : GetSceneObject().Components()) {
    auto* destroyable = dynamic_cast<IDestroyable*>(component.get());
    // The first IDestroyable in component order is the one listened to; the return below ends the
    // search there.
    if (destroyable == nullptr) continue;
    _currentDestroyable = component.get();
    _destroyListener = destroyable->OnShouldDestroy.Add([this] { Explode(); }, this);
    return;
  }
}

void ExplosiveDamage::OnDestroy() {
  if (auto* destroyable = dynamic_cast<IDestroyable*>(_currentDestroyable.Get())) {
    destroyable->OnShouldDestroy.Remove(_destroyListener);
  }
  _currentDestroyable.Reset();
}

void ExplosiveDamage::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& object = other.GetSceneObject();
  auto* damaged = dynamic_cast<engine::Component*>(object.GetComponent<IDamagedObject>());
  if (damaged == nullptr) return;
  // An object with several colliders enters once for each, so this check keeps it from being
  // damaged several times by one blast.
  const bool tracked = std::ranges::any_of(_currentIDamagedObjects, [&](const Tracked& t) { return t.object == &object; });
  if (!tracked) _currentIDamagedObjects.push_back({engine::Ref<engine::SceneObject>(object), damaged});
}

void ExplosiveDamage::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject* object = &other.GetSceneObject();
  std::erase_if(_currentIDamagedObjects, [&](const Tracked& t) { return t.object == object; });
}

void ExplosiveDamage::Explode() {
  const glm::vec3 centre = GetTransform().Position();
  // A victim's death may change the list (its colliders leave the volume).
  const std::vector<Tracked> victims = _currentIDamagedObjects;
  for (const Tracked& victim : victims) {
    engine::SceneObject* object = victim.object.Get();
    auto* damaged = dynamic_cast<IDamagedObject*>(victim.damaged.Get());
    if (object == nullptr || damaged == nullptr) continue;
    // Left unnormalised: a victim offset by (3, 0, 4) gets a direction of length 5. TryDamage
    // takes its argument by value, so overwriting the shared _damageInfo for the next victim
    // leaves this hit alone.
    _damageInfo.ForceDirection = object->GetTransform().Position() - centre;
    damaged->TryDamage(_damageInfo);
  }
}
