#pragma once
// A character's (or a damageable object's) health. Damage lowers it; at 0 the
// owner dies with the kill type recorded here: the one a killer forced, the
// slicer's Cutting, or HealthEnd when damage simply emptied it.
//  - Writing CurrentHealth raises OnHealthChanged, then OnKilled at 0 or below;
//    the character runs its whole kill sequence inside that write.
//  - The death push goes to every body in the tree, only for kills that leave a
//    body (Ragdoll, Cutting, HealthEnd).
#include <vector>

#include <glm/glm.hpp>

#include "characters/health/character_kill_type.h"
#include "characters/health/damage_info.h"
#include "characters/health/i_damaged_object.h"
#include "characters/health/kill_sound_info.h"
#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/slicing/kit/slicer.h"

class CharacterBase;

class HealthComponent : public engine::Component, public IFullInititable, public IDamagedObject {
  ENGINE_TYPE(HealthComponent)

 public:
  static constexpr float kDefaultStartHealth = 10.0f;

  engine::Event<float> OnHealthChanged;
  engine::Event<> OnKilled;

  void Reflect(engine::FieldVisitor& v) override;

  // Full health (raising OnHealthChanged), then listens to the slicer's death report.
  void Initialize() override;
  void Dispose() override;

  bool TryDamage(DamageInfo info) override;
  void ForceKill(CharacterKillType killType) override;
  // As ForceKill, with the caller's push.
  void ForceKill(CharacterKillType killType, DamageInfo info);
  // An impulse on every body in the tree, for kills that leave one.
  void AddForce(glm::vec3 force);

  CharacterKillType KilledType() const { return _killedType; }
  // Plays the first matching kill sound.
  void SetKilledType(CharacterKillType killType);
  const DamageInfo& LastDamageInfo() const { return _lastDamageInfo; }
  engine::Slicer* CharacterSlicerSampleFast() const { return _characterSlicerSampleFast.Get(); }
  bool IsAlive() const { return _currentHealth > 0.0f; }
  float CurrentHealth() const { return _currentHealth; }
  void SetCurrentHealth(float health);
  float StartHealth() const { return _startHealth; }
  // The slicer's least time between two cuts; 0 without a slicer.
  float DelayBetweenSlices() const;
  void SetDelayBetweenSlices(float seconds);
  CharacterBase* Character() const;

 private:
  void OnSlicerDeath(engine::Slicer& slicer);

  float _startHealth = kDefaultStartHealth;
  engine::Ref<CharacterBase> _character;
  engine::Ref<engine::Slicer> _characterSlicerSampleFast;
  engine::Ref<engine::Rigidbody> _damagedRigidbody;
  std::vector<KillSoundInfo> _killSoundInfos;
  DamageInfo _lastDamageInfo;
  float _currentHealth = 0.0f;
  CharacterKillType _killedType = CharacterKillType::None;
  engine::Ref<engine::Slicer> _subscribedSlicer;
};
