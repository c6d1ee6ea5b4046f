#pragma once
// Damages everything damageable inside its trigger volume when the object it
// sits on (a bomb, a rocket) says it is about to be destroyed. The push points
// away from the centre and grows with the distance.
#include <vector>

#include "characters/health/damage_info.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class IDamagedObject;
class IDestroyable;

class ExplosiveDamage : public engine::Component {
  ENGINE_TYPE(ExplosiveDamage)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The damage dealt to each tracked object; what OnShouldDestroy triggers.
  void Explode();
  size_t TrackedCount() const { return _currentIDamagedObjects.size(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Tracked {
    engine::Ref<engine::SceneObject> object;  // the collider's object; its transform is the key
    engine::Ref<engine::Component> damaged;   // the IDamagedObject component on it
  };

  DamageInfo _damageInfo;
  std::vector<Tracked> _currentIDamagedObjects;
  engine::Ref<engine::Component> _currentDestroyable;  // the IDestroyable component on this object
  engine::ListenerId _destroyListener = 0;
};
