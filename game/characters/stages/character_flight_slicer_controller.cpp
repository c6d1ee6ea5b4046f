#include "characters/stages/character_flight_slicer_controller.h"

#include "characters/player_character.h"
#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(CharacterFlightSlicerController, engine::Component)

void CharacterFlightSlicerController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_slicerSpawnRoot", _slicerSpawnRoot);
  v.Field("_character", _character);
  v.Field("_lookTarget", _lookTarget);
  v.Field("_xRotationRoot", _xRotationRoot);
  v.Field("_xRotationSpeed", _xRotationSpeed);
  v.Field("_yRotationRoot", _yRotationRoot);
  v.Field("_yRotationSpeed", _yRotationSpeed);
}

void CharacterFlightSlicerController::Dispose() { ReleaseSlicer(); }

void CharacterFlightSlicerController::ReleaseSlicer() {
  if (engine::SceneObject* slicer = _currentFlightSlicer.Get()) slicer->SetActive(false);
  _currentFlightSlicer.Reset();
}

void CharacterFlightSlicerController::KillSlicer() {
  if (!HasSlicer()) return;
  ReleaseSlicer();
  OnFlightSlicerDestroyed.Invoke();
}

void CharacterFlightSlicerController::DestroyFlightSlicer(std::function<void()> callback) {
  engine::Ref<engine::SceneObject> slicer = _currentFlightSlicer;
  ReleaseSlicer();
  if (PlayerCharacter* character = _character.Get()) {
    character->SwitchCharacterAvailability(true, CharacterActivityType::All);
  }
  DelayManager::Instance().StopExecuter(_destroyHandle);
  _destroyHandle = DelayManager::Instance().ExecuteInTimeUnscaled(
      kDefaultDelayToDestroySlicer,
      [slicer, callback = std::move(callback)] {
        if (callback) callback();
        if (engine::SceneObject* object = slicer.Get()) engine::Destroy(*object);
      },
      this);
}

engine::Transform* CharacterFlightSlicerController::LookTarget() const {
  engine::SceneObject* target = _lookTarget.Get();
  return target ? &target->GetTransform() : nullptr;
}
