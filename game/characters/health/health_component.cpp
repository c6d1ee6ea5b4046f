/*
 * Holds a health value and turns hits, forced kills and slicer deaths into one path through
 * TryDamage. That path records the hit, writes the health, settles the kill type and then applies
 * the push. SetCurrentHealth raises the events synchronously, so listeners run in the middle of
 * TryDamage, before the push.
 */
#include "characters/health/health_component.h"

#include <algorithm>

#include "characters/character_base.h"
#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(HealthComponent, engine::Component)

void HealthComponent::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_startHealth", _startHealth);
  v.Field("_character", _character);
  v.Field("_characterSlicerSampleFast", _characterSlicerSampleFast);
  v.Field("_damagedRigidbody", _damagedRigidbody);
  v.Field("_killSoundInfos", _killSoundInfos);
}

void HealthComponent::Initialize() {
  SetCurrentHealth(_startHealth);
  // _subscribedSlicer guards against a second subscription when Initialize runs twice, and lets
  // Dispose unsubscribe from the slicer actually used.
  if (engine::Slicer* slicer = _characterSlicerSampleFast.Get(); slicer && !_subscribedSlicer) {
    slicer->OnDeath.Add(this, &HealthComponent::OnSlicerDeath);
    _subscribedSlicer = slicer;
  }
}

void HealthComponent::Dispose() {
  if (engine::Slicer* slicer = _subscribedSlicer.Get()) slicer->OnDeath.Remove(this, &HealthComponent::OnSlicerDeath);
  _subscribedSlicer.Reset();
}

bool HealthComponent::TryDamage(DamageInfo info) {
  if (_currentHealth <= 0.0f) return false;
  // Stored before the health write so that OnKilled listeners can already read this hit through
  // LastDamageInfo.
  _lastDamageInfo = info;
  // The owner's whole kill sequence runs inside this write when it empties health.
  SetCurrentHealth(_currentHealth - info.Damage);
  if (_currentHealth > 0.0f) return true;
  // Only fills a gap: ForceKill and OnSlicerDeath set their type beforehand. It must precede
  // AddForce, which drops the push while the type is None.
  if (_killedType == CharacterKillType::None) SetKilledType(CharacterKillType::HealthEnd);
  AddForce(info.ForceDirection * info.ForceMultiplier);
  return true;
}

void HealthComponent::ForceKill(CharacterKillType killType) { ForceKill(killType, DamageInfo{}); }

void HealthComponent::ForceKill(CharacterKillType killType, DamageInfo info) {
  SetKilledType(killType);
  // Replaces the caller's damage with exactly the health left, so 7 health takes 7 damage and ends
  // at 0 through the normal path.
  info.Damage = _currentHealth;
  TryDamage(info);
}

void HealthComponent::AddForce(glm::vec3 force) {
  if (_killedType != CharacterKillType::Ragdoll && _killedType != CharacterKillType::Cutting &&
      _killedType != CharacterKillType::HealthEnd) {
    return;
  }
  for (engine::Rigidbody* body : GetSceneObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
    body->AddForce(force, engine::ForceMode::Impulse);
  }
}

void HealthComponent::SetKilledType(CharacterKillType killType) {
  _killedType = killType;
  for (const KillSoundInfo& info : _killSoundInfos) {
    if (std::ranges::find(info.KillTypes, killType) == info.KillTypes.end()) continue;
    if (auto sound = ListUtills::GetRandomElement(info.Sounds)) SoundManager::Instance().PlaySxf(*sound);
    // The first entry listing this kill type ends the search, even if it yielded no sound.
    return;
  }
}

void HealthComponent::SetCurrentHealth(float health) {
  _currentHealth = health;
  OnHealthChanged.Invoke(health);
  // Reads the field again, not the argument: a listener that restores health during
  // OnHealthChanged prevents OnKilled. Health is not clamped, so 10 minus 15 is stored as -5.
  if (_currentHealth <= 0.0f) OnKilled.Invoke();
}

float HealthComponent::DelayBetweenSlices() const {
  const engine::Slicer* slicer = _characterSlicerSampleFast.Get();
  return slicer ? slicer->MinimumDelay() : 0.0f;
}

void HealthComponent::SetDelayBetweenSlices(float seconds) {
  if (engine::Slicer* slicer = _characterSlicerSampleFast.Get()) slicer->SetMinimumDelay(seconds);
}

CharacterBase* HealthComponent::Character() const { return _character.Get(); }

void HealthComponent::OnSlicerDeath(engine::Slicer& /*slicer*/) {
  SetKilledType(CharacterKillType::Cutting);
  DamageInfo cut;
  cut.Damage = _currentHealth;
  TryDamage(cut);
}
