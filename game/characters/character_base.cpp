/*
 * Ties a character's parts together: it starts and stops them in a fixed order, switches movement
 * and attack on request, and turns emptied health into a death. A health change reaches
 * OnHealthChanged, which at zero or below runs KillCurrentCharacter: first the kill presentation,
 * then Dispose, then the OnCharacterKilled event. Parts are optional references, checked for null
 * before use. Contacts reported by the collision controller are passed on to the triggers of the
 * touched object.
 */
#include "characters/character_base.h"

#include "characters/animation/character_animation_controller.h"
#include "characters/character_info_controller.h"
#include "characters/collision/character_collision_controller.h"
#include "characters/health/health_component.h"
#include "characters/movement/movement_controller_base.h"
#include "characters/weapons/weapon_controller.h"
#include "core/utils/layer_names.h"
#include "core/utils/layer_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/effects/effects_manager.h"
#include "world/triggers/trigger_base.h"

ENGINE_DEFINE_TYPE(CharacterBase, engine::Component)

void CharacterBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_characterType", _characterType);
  v.Field("_characterAnimationController", _characterAnimationController);
  v.Field("_movementController", _movementController);
  v.Field("_centerPoint", _centerPoint);
  v.Field("_healthComponent", _healthComponent);
  v.Field("_weaponController", _weaponController);
  v.Field("_characterInfoController", _characterInfoController);
  v.Field("_characterCollisionController", _characterCollisionController);
  v.Field("_characterAttackType", _characterAttackType);
  v.Field("_splatEffect", _splatEffect);
}

void CharacterBase::Initialize() {
  // Health goes first because the animation controller reads the current health as its baseline
  // when it initializes.
  if (auto* health = HealthComponent()) health->Initialize();
  if (auto* animation = CharacterAnimationController()) animation->Initialize();
  if (auto* movement = MovementController()) movement->Initialize();
  if (auto* weapon = WeaponController()) weapon->Initialize();
  if (auto* info = CharacterInfoController()) info->Initialize();
  // Subscribed only after the parts above are set up, so a health change raised during their setup
  // can't start a kill.
  if (auto* health = HealthComponent()) health->OnHealthChanged.Add(this, &CharacterBase::OnHealthChanged);
  if (auto* collision = CharacterCollisionController()) {
    collision->Initialize();
    collision->OnCharacterTriggerEnter.Add(this, &CharacterBase::OnCharacterTriggerEnter);
  }
}

void CharacterBase::Dispose() {
  // Removed first, so a health change raised by the teardown below can't start a second kill.
  if (auto* health = HealthComponent()) health->OnHealthChanged.Remove(this, &CharacterBase::OnHealthChanged);
  if (auto* info = CharacterInfoController()) info->Dispose();
  if (auto* weapon = WeaponController()) weapon->Dispose();
  if (auto* movement = MovementController()) movement->Dispose();
  // Has to come before the health's Dispose: the animation controller still reads from the health
  // whether the character is alive and how it was killed, to choose between the death clip and
  // going limp.
  if (auto* animation = CharacterAnimationController()) animation->Dispose();
  if (auto* health = HealthComponent()) health->Dispose();
  if (auto* collision = CharacterCollisionController()) {
    collision->SetEnabled(false);
    collision->OnCharacterTriggerEnter.Remove(this, &CharacterBase::OnCharacterTriggerEnter);
  }
}

void CharacterBase::SwitchCharacterAvailability(bool isAvailable, CharacterActivityType switchActivityType) {
  const bool fullInput = Contains(switchActivityType, CharacterActivityType::FullInput);
  // FullInput covers Move and goes further: besides switching the activity, it initializes the
  // movement again or disposes it.
  if (Contains(switchActivityType, CharacterActivityType::Move) || fullInput) {
    if (auto* movement = MovementController()) {
      movement->SwitchActivity(isAvailable);
      if (fullInput) {
        if (isAvailable) {
          movement->Initialize();
        } else {
          movement->Dispose();
        }
      }
    }
  }
  // FullInput isn't tested here; the weapon follows only when the given value contains Attack.
  if (Contains(switchActivityType, CharacterActivityType::Attack)) {
    if (auto* weapon = WeaponController()) weapon->SwitchWeaponAvailability(isAvailable);
  }
}

void CharacterBase::LocateToGround(engine::Transform& target) const {
  engine::Transform* center = CenterPoint();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (center == nullptr || physics == nullptr) return;
  // The ray starts above the center point, so ground level with that point can still be hit.
  const glm::vec3 origin = center->Position() + glm::vec3(0.0f, kGroundRayLift, 0.0f);
  engine::RaycastHit hit;
  if (!physics->RayCast(origin, glm::vec3(0.0f, -1.0f, 0.0f), &hit, kGroundRayLength,
                        LayerUtills::GetLayerMask(LayerNames::Default))) {
    // With no ground of the Default layer within the ray's length, the target stays where it is.
    return;
  }
  // Only the height comes from the hit; x and z are the center's, not the target's own. A center
  // at (2, 1, 5) over ground at height 0 puts the target at (2, kGroundOffset, 5).
  target.SetPosition(glm::vec3(origin.x, hit.point.y + kGroundOffset, origin.z));
}

::CharacterAnimationController* CharacterBase::CharacterAnimationController() const {
  return _characterAnimationController.Get();
}

engine::Transform* CharacterBase::CenterPoint() const {
  engine::SceneObject* center = _centerPoint.Get();
  return center ? &center->GetTransform() : nullptr;
}

::HealthComponent* CharacterBase::HealthComponent() const { return _healthComponent.Get(); }
MovementControllerBase* CharacterBase::MovementController() const { return _movementController.Get(); }
::CharacterCollisionController* CharacterBase::CharacterCollisionController() const {
  return _characterCollisionController.Get();
}
::WeaponController* CharacterBase::WeaponController() const { return _weaponController.Get(); }
::CharacterInfoController* CharacterBase::CharacterInfoController() const { return _characterInfoController.Get(); }

bool CharacterBase::IsAlive() const {
  const ::HealthComponent* health = HealthComponent();
  // A character without a health component counts as not alive.
  return health != nullptr && health->CurrentHealth() > 0.0f;
}

glm::vec4 CharacterBase::CharacterColor() const {
  const ::HealthComponent* health = HealthComponent();
  const engine::Slicer* slicer = health ? health->CharacterSlicerSampleFast() : nullptr;
  // White is the fallback when there is no health or no slicer to take a colour from.
  return slicer ? slicer->BloodColour() : glm::vec4(1.0f);
}

// The event's value is ignored and the component is asked instead, so the decision rests on the
// health as it is now, even if an earlier listener has changed it.
void CharacterBase::OnHealthChanged(float /*health*/) {
  const ::HealthComponent* health = HealthComponent();
  if (health != nullptr && health->CurrentHealth() <= 0.0f) KillCurrentCharacter();
}

void CharacterBase::KillCurrentCharacter() {
  // The presentation needs the kill type before the health is disposed, and a ragdoll kill has to
  // switch the animator off before Dispose considers a death clip. Listeners are told last, so
  // they receive a character that is already disposed.
  PlayKillPresentation();
  Dispose();
  OnCharacterKilled.Invoke(this);
}

void CharacterBase::PlayKillPresentation() {
  const ::HealthComponent* health = HealthComponent();
  if (health == nullptr) return;
  switch (health->KilledType()) {
    case CharacterKillType::Splat:
      PlaySplat();
      break;
    case CharacterKillType::Ragdoll:
      if (auto* animation = CharacterAnimationController()) animation->Kill();
      break;
    // Nothing extra is needed for these: the animation controller's Dispose picks the death clip
    // or the limp body.
    case CharacterKillType::Cutting:
    case CharacterKillType::HealthEnd:
    case CharacterKillType::None:
      break;
  }
}

void CharacterBase::PlaySplat() {
  if (EffectSpawner* spawner = _splatEffect.Get()) {
    if (auto effect = EffectsManager::Instance().PlayEffect(spawner->Info())) {
      effect->SetStartColor(CharacterColor());
      if (engine::ParticleSystem* particles = effect->GetEffect()) {
        // A splat spawned inside the body would vanish with it.
        if (particles->GetTransform().IsChildOf(GetTransform())) effect->SaveEffect(*spawner->Info().SourceEffect);
        // Drops the effect from where it was spawned to the ground under the character's center.
        LocateToGround(particles->GetTransform());
      }
    }
  }
  // Hidden only: the Dispose that follows is the one and only dispose.
  GetSceneObject().SetActive(false);
}

void CharacterBase::OnCharacterTriggerEnter(CollisionEntity* /*entity*/, engine::Collider& other) {
  // An object may carry several triggers, and each one is run; an object with none is passed over.
  for (TriggerBase* trigger : other.GetSceneObject().GetComponents<TriggerBase>()) CollideWithTrigger(*trigger);
}

// What the contact does is up to the trigger; the character only hands itself over.
void CharacterBase::CollideWithTrigger(TriggerBase& trigger) { trigger.Trigger(*this); }
